#pragma once
// The component of one piece of an outfit (a direct child of the outfit's root object, named
// after the body part it covers). A loose piece is a physics object like any catalogue object:
// the player selects and drags it, and its outfit's template joints hold it to its neighbours.
// While the outfit is held, a piece touching a body part of a kind the outfit covers dresses
// that part's human in the whole outfit. A worn piece hangs under its body part without joints
// or body, takes the part's damage until its health is spent (then it is only fabric), keeps
// needles out while it is metal, and shows the part's wounds at half strength.
//
// Tuning from the item record of the piece's objectID: para1 the health (invariant decimal
// text), para2 the material name. Health 0 or less makes the piece plain fabric.
#include <memory>
#include <utility>
#include "game/core/data/MaterialType.h"
#include "game/objects/base/BaseObjectController.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Texture;
class Sprite;
struct Collision2D;
}  // namespace engine

namespace Tumblewick {

class BaseClothes;

class ClothesPartController : public BaseObjectController {
public:
    TW_COMPONENT_NAME(ClothesPartController)
    static void DescribeFields(engine::FieldBuilder<ClothesPartController>& f) {
        f.TypeName("ClothesPartController");
        f.Inherit<BaseObjectController>();
    }

    // Pixels per world unit of the piece's own picture.
    static constexpr float kPixelsPerUnit = 100;
    // A texel at or below this alpha is not painted.
    static constexpr float kPaintMinAlpha = 0.1f;
    // The most a wound ring pulls a texel toward the wound colour is lerp(s, [0, this], l / r).
    static constexpr float kPaintRimMax = 0.15f;

    // --- fields, in declared order ---
    MaterialType materialType = MaterialType::Fabric;
    // The outfit (the BaseClothes of the piece's parent at creation).
    engine::Ref<BaseClothes> clothesMgr;
    // The piece's own copy of its picture, which damage paints into.
    std::shared_ptr<engine::Texture> textureSprite;
    // The sprite's pivot in texels.
    std::pair<int, int> pivotMatrixTexture{0, 0};
    int texWidth = 0;
    int texHeight = 0;
    // The sprite made from textureSprite (shown on the piece's renderer).
    std::shared_ptr<engine::Sprite> mSprite;
    // Remaining health; read and written through Health / SetHealth.
    float currentHealth = 0;

    // Base creation, then the record, the outfit link and the private picture.
    void OnCreated() override;
    // Dressing by contact while the outfit is held.
    void OnContactBegin(const engine::Collision2D& collision) override;

    // --- the Health property ---
    float Health() const { return currentHealth; }
    // Stores the value; at 0 or less the piece is only fabric from now on.
    void SetHealth(float value);

    MaterialType GetMaterialObject() override { return materialType; }
    bool IsHolding() const { return isHolding; }
    // The outfit's scene object (the live world deletes it when a piece is deleted): the
    // outfit's root, worn or not; the parent (or the piece itself) when there is no outfit.
    virtual engine::GameObject* GetparentControll();
    // Paints a wound into the piece's picture: texels nearer than (strength - 0.4) x radius to
    // the world point become clear, the rest of the disc of that radius (in texels) is tinted
    // toward colour below strength 1 and cleared at random from strength 1 on.
    virtual void ApplyEffectToTexture(engine::Vec2 point, engine::Color color, int radius, float strength);

private:
    void InitTexture();
};

}  // namespace Tumblewick
