#pragma once
// A liquid pool of the map: water here, acid and lava in the two subclasses. The map holds one
// of each, all hidden at start. Choosing LevelWater, LevelAcid or LevelLava in the catalogue
// shows the pool of that liquid (empty) and hides the others; the liquid-level control then
// sets the shown liquid's height.
//
// Scene layout: the liquid body (its vertical scale is the level, its origin on the basin
// floor) has a child with this component, the liquid's tag ("Water", "Acid" or "Lava") and
// the trigger volume; under that child lies the surface marker ("SurfacePoint"), whose world
// height is the surface. At level 0 the trigger volume is switched off, so an empty pool
// meets nothing.
//
// What enters the liquid makes a splash when its centre is within 0.3 of the surface, and is
// treated once: water puts fires out (acid kills the living and burns body parts, lava sets
// things alight and breaks what can be damaged).
#include "game/core/assets/PrefabKey.h"
#include "game/core/data/ObjectId.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine

namespace Tumblewick {

class WaterPoolController : public engine::Component {
public:
    TW_COMPONENT_NAME(WaterPoolController)
    static void DescribeFields(engine::FieldBuilder<WaterPoolController>& f) { f.TypeName("WaterPoolController"); }

    static constexpr const char* kSurfacePointName = "SurfacePoint";
    // A splash is made when the entering collider's centre is closer than this to the surface.
    static constexpr float kSplashDistance = 0.3f;

    // --- fields, in declared order ---
    engine::Ref<engine::Transform> trSurfacePoint;
    // The liquid body's vertical scale in the template.
    float defScaleYLiquid = 1;
    ObjectId currentIdItem = ObjectId::None;

    WaterPoolController();
    ~WaterPoolController() override;

    void OnCreated() override;
    void OnStarted() override;
    void OnEnabled() override;
    void OnDestroyed() override;
    void OnTriggerEntered(const engine::Trigger2D& trigger) override;

    // The catalogue choice: a liquid item shows this pool when it is that liquid's.
    void HandleClickItem(ObjectId item);
    // The liquid-level control: the shown liquid's height.
    void HandleChangeLevel(float level);

    // The liquid body (the parent of this component's object).
    engine::GameObject* LiquidBody() const;
    // The world height of the surface.
    float SurfaceHeight() const;

protected:
    // What the liquid does to a collider that enters it.
    virtual void ReactEnter(engine::Collider2D& other);
    // The splash of this liquid at the surface above the entering collider, when it is close
    // enough to the surface.
    void Splash(engine::Collider2D& other, PrefabKey effect);

private:
    void SetLevel(float level);
    void WakeWhatTheLiquidCovers();
    engine::EventToken clickToken_;
    engine::EventToken levelToken_;
};

// Acid: kills the living, burns acid into body parts and puts fires out.
class AcidPoolController : public WaterPoolController {
public:
    TW_COMPONENT_NAME(AcidPoolController)
    static void DescribeFields(engine::FieldBuilder<AcidPoolController>& f) {
        f.TypeName("AcidPoolController");
        f.Inherit<WaterPoolController>();
    }

protected:
    void ReactEnter(engine::Collider2D& other) override;
};

// Lava: sets body parts and objects alight and breaks whatever takes damage.
class LavaPoolController : public WaterPoolController {
public:
    TW_COMPONENT_NAME(LavaPoolController)
    static void DescribeFields(engine::FieldBuilder<LavaPoolController>& f) {
        f.TypeName("LavaPoolController");
        f.Inherit<WaterPoolController>();
    }

    // What lava does to anything that can be damaged (enough to break every material).
    static constexpr float kLavaDamage = 50000;

protected:
    void ReactEnter(engine::Collider2D& other) override;
};

}  // namespace Tumblewick
