/*
 * Copies a measured preferred size onto the object's own rectangle. Enabled fitters register in a
 * shared list, and Fit does the work for one of them: it picks a single source, measures it once
 * and applies the result to the constrained axes.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/EnabledList.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

TW_REGISTER_COMPONENT(ContentSizeFitter)

const std::vector<ContentSizeFitter*>& ContentSizeFitter::All() { return EnabledList<ContentSizeFitter>::All(); }

void ContentSizeFitter::OnCreated() { RectOf(gameObject()); }

void ContentSizeFitter::OnEnabled() { EnabledList<ContentSizeFitter>::Add(this); }

void ContentSizeFitter::OnDisabled() { EnabledList<ContentSizeFitter>::Remove(this); }

void ContentSizeFitter::Fit() {
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Vec2 preferred;
    bool found = false;
    // The first active layout group wins, and the text is consulted only when there is none.
    for (auto* g : GetComponents<LayoutGroup>())
        if (g->isActiveAndEnabled()) {
            preferred = g->PreferredSize();
            found = true;
            break;
        }
    if (!found)
        if (Text* t = GetComponent<Text>(); t && t->isActiveAndEnabled()) {
            preferred = t->preferredSize();
            found = true;
        }
    // With nothing to measure the current size stays, rather than collapsing to zero.
    if (!found) return;
    // Both axes use the measurement taken above, so setting the width does not alter the height
    // applied next.
    if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(0, preferred.x);
    if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(1, preferred.y);
}

}  // namespace engine
