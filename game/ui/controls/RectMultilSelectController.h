#pragma once
// The component of the multi-select rectangle that the player draws with a long press. The
// live world makes one copy when it wakes and shows it while the finger draws; it reads the
// number of objects the box has collected and switches the collecting off before hiding it.
// This first form keeps the fields and their resets; sizing the box to the drawn sprite and
// collecting the objects it overlaps come with the on-screen controls.
#include <cstdint>
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"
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
    // How many objects the box has collected since it was shown.
    int32_t totalObjectSelected = 0;

    // Collecting on, count 0.
    void OnEnabled() override;
    // Count 0.
    void OnDisabled() override;
};

}  // namespace Tumblewick
