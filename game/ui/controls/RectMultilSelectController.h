#pragma once
// The component of the multi-select rectangle that the player draws with a long press. The
// live world makes one copy when it wakes, shows it at the touch-down corner while the finger
// draws (setting the sprite's drawn size, which may be negative), reads the number of objects
// the box has collected on release and switches the collecting off before hiding it.
//
// The trigger box follows the drawn sprite (every second frame while the finger moves, at
// once when it holds still). Every object the box touches
// joins the live world's multi-selection, highlighted in yellow, and leaves it once the box no
// longer touches any of its colliders: contacts are counted per object, so an object with
// several colliders is listed once and stays selected while any of them is inside. A part
// joined to a vehicle selects the vehicle instead, once, and the vehicle is dropped when its
// last joined part inside leaves.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"

namespace Tumblewick {

class RectMultilSelectController : public engine::Component {
public:
    TW_COMPONENT(RectMultilSelectController, boxCollider2D, spriteRenderer)

    // The trigger box and the drawn rectangle (template settings).
    engine::Ref<engine::BoxCollider2D> boxCollider2D;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    // While true, objects entering or leaving the box are not collected.
    bool isIgnoreTrigger = false;
    // Objects the box added to the selection since it was shown, less those it took out.
    int32_t totalObjectSelected = 0;

    // The vehicle a touched object is a joined part of, or null when it is none (a loose part
    // counts as an object of its own). Vehicles set it; unset, every object stands for itself.
    static std::function<engine::GameObject*(engine::GameObject*)> joinedVehicleOf;

    // How many of the box's contacts count for an object now (0 when it is not inside).
    int ContactsOf(engine::GameObject* object) const;

    // Takes the box and the sprite of its own object when the template left them unset.
    void OnCreated() override;
    // Collecting on, count 0.
    void OnEnabled() override;
    // Count 0; the contacts are forgotten.
    void OnDisabled() override;
    // The box follows the drawn size.
    void OnFrame() override;
    void OnTriggerEntered(const engine::Trigger2D& trigger) override;
    void OnTriggerExited(const engine::Trigger2D& trigger) override;

private:
    struct Selected {
        int contacts = 0;
        bool added = false;  // this box put it in the selection (and so takes it out again)
    };
    void ForgetContacts();
    // The object a contact stands for: the collider's own, or its body's when only that one
    // is selectable; null when neither is.
    static engine::GameObject* ItemObjectOf(const engine::Trigger2D& trigger);

    // Each collider inside the box, with the object it was counted for.
    std::unordered_map<engine::Ref<engine::Collider2D>, engine::Ref<engine::GameObject>> colliders_;
    std::unordered_map<engine::Ref<engine::GameObject>, Selected> selected_;
    engine::Vec2 appliedSize_{-1, -1};
    // The drawn size seen last frame, and whether that frame's change was left for this one.
    engine::Vec2 lastDrawn_{0, 0};
    bool skippedLast_ = false;
};

}  // namespace Tumblewick
