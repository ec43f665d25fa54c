#include "engine/ui/ContentSizeFitter.h"
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
std::vector<ContentSizeFitter*>& Listed() {
    static std::vector<ContentSizeFitter*> all;
    return all;
}
}  // namespace

TW_REGISTER_COMPONENT(ContentSizeFitter)

const std::vector<ContentSizeFitter*>& ContentSizeFitter::All() { return Listed(); }

void ContentSizeFitter::OnCreated() { RectOf(gameObject()); }

void ContentSizeFitter::OnEnabled() {
    if (!listed_) Listed().push_back(this);
    listed_ = true;
}

void ContentSizeFitter::OnDisabled() {
    auto& all = Listed();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    listed_ = false;
}

void ContentSizeFitter::Fit() {
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Vec2 preferred;
    bool found = false;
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
    if (!found) return;
    if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(0, preferred.x);
    if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(1, preferred.y);
}

}  // namespace engine
