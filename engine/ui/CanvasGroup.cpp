/*
 * Answers whether an object may be used or hit by climbing from it to the top and asking each
 * enabled group on the way.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

TW_REGISTER_COMPONENT(CanvasGroup)

bool CanvasGroup::AllowsInteraction(const GameObject* g) {
    for (const GameObject* p = g; p; p = p->parent())
        for (CanvasGroup* cg : p->GetComponents<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            // The refusal is tested before ignoreParentGroups, so a group that ignores its parents
            // can still lock its own subtree; ignoring only ends the climb.
            if (!cg->interactable) return false;
            if (cg->ignoreParentGroups) return true;
        }
    return true;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* g) {
    for (const GameObject* p = g; p; p = p->parent())
        for (CanvasGroup* cg : p->GetComponents<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            if (!cg->blocksRaycasts) return false;
            if (cg->ignoreParentGroups) return true;
        }
    return true;
}

}  // namespace engine
