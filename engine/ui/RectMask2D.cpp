/*
 * Decides whether an object clips its children, looking first at its own masks and then at scroll
 * views on it or on its parent.
 */
#include "engine/ui/RectMask2D.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/ScrollView.h"

namespace engine {

TW_REGISTER_COMPONENT(RectMask2D)

bool RectMask2D::ClipsChildren(const GameObject& g) {
    for (auto* m : g.GetComponents<RectMask2D>())
        if (m->enabled()) return true;
    // With no viewport set, ViewportObject() can be the scroll view's own object, which this loop
    // catches.
    for (auto* s : g.GetComponents<ScrollView>())
        if (s->enabled() && s->ViewportObject() == &g) return true;
    if (GameObject* p = g.parent())
        for (auto* s : p->GetComponents<ScrollView>())
            if (s->enabled() && s->ViewportObject() == &g) return true;
    return false;
}

}  // namespace engine
