#pragma once
// Fades and locks a whole subtree: alpha multiplies every graphic below (groups nest by
// multiplying), interactable = false makes every selectable below non-interactable, and
// blocksRaycasts = false lets pointers pass through the subtree. ignoreParentGroups starts
// afresh from this group.
#include "engine/core/Component.h"
#include "engine/serial/Fields.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
public:
    const char* TypeName() const override { return "CanvasGroup"; }
    TW_FIELDS(CanvasGroup, alpha, interactable, blocksRaycasts, ignoreParentGroups)

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Whether the groups above (and at) an object let its selectables be used.
    static bool AllowsInteraction(const GameObject* g);
    // Whether the groups above (and at) an object let pointers hit it.
    static bool AllowsRaycasts(const GameObject* g);
};

}  // namespace engine
