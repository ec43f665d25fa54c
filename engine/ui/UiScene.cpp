/*
 * Walks the object trees of the root canvases to draw them, to find what lies under a point and to
 * run layouts. Drawing goes parent first and children in order, so later siblings cover earlier
 * ones; the hit test goes exactly the other way and stops at the first match. Alpha, clip and
 * blocking are handed down by value, so what one branch sets does not reach its siblings.
 */
#include "engine/ui/UiScene.h"
#include <algorithm>
#include <exception>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool Intersect(const Rect& a, const Rect& b, Rect& out) {
    // The edges are all read before out is written, so a caller may pass the same rectangle as
    // input and output, as DrawTree does.
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that only touch count as apart: 0-10 and 10-20 share no area, so the result is
    // false with zero size.
    if (x1 <= x0 || y1 <= y0) {
        out = {x0, y0, 0, 0};
        return false;
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// The clip an object sets for its children (screen pixels); false when it sets none.
bool ChildClip(const GameObject& g, Rect& out) {
    if (!RectMask2D::ClipsChildren(g)) return false;
    auto* rt = g.GetComponent<RectTransform>();
    if (!rt) return false;
    out = rt->WorldRect();
    return true;
}

// ctx is a copy for this subtree. An object's own mask is applied after its own graphics are
// drawn, so it cuts the children but not the object itself.
void DrawTree(GameObject& g, UiDrawContext ctx) {
    if (!g.activeInHierarchy()) return;
    // Groups multiply down the tree: 0.5 inside 0.5 draws at 0.25. One with ignoreParentGroups
    // starts again from its own alpha. Groups are read before any graphic, so their place among
    // the components does not matter.
    for (auto& c : g.components())
        if (auto* cg = dynamic_cast<CanvasGroup*>(c.get()); cg && cg->enabled())
            ctx.alpha = cg->ignoreParentGroups ? cg->alpha : ctx.alpha * cg->alpha;
    if (ctx.alpha <= 0.0f) return;
    for (auto& c : g.components()) {
        auto* gr = dynamic_cast<Graphic*>(c.get());
        if (!gr || !gr->isActiveAndEnabled()) continue;
        // One graphic that throws is logged and skipped; the rest of the canvas is still drawn.
        try {
            gr->Submit(ctx);
        } catch (const std::exception& ex) {
            Log::Error(std::string("A UI graphic threw while drawing: ") + ex.what(), &g);
        } catch (...) {
            Log::Error("A UI graphic threw while drawing", &g);
        }
    }
    if (g.childCount() == 0) return;
    Rect clip;
    if (ChildClip(g, clip)) {
        if (ctx.state.clip && !Intersect(ctx.state.clipRect, clip, clip)) return;
        if (clip.width <= 0 || clip.height <= 0) return;
        ctx.state.clip = true;
        ctx.state.clipRect = clip;
    }
    for (size_t i = 0; i < g.children().size(); ++i) DrawTree(*g.children()[i], ctx);
}

// clip and blocked come from the ancestors, and out is written only on a hit. Children are tried
// before the object's own graphics because they are drawn over it.
bool HitTree(GameObject& g, Vec2 p, bool clipped, Rect clip, bool blocked, UiRaycastResult& out) {
    if (!g.activeInHierarchy()) return false;
    // A blocking parent turns off hits for everything below it, unless a group further down
    // ignores its parents and allows raycasts. That is why children are still searched when
    // blocked is true.
    for (auto& c : g.components())
        if (auto* cg = dynamic_cast<CanvasGroup*>(c.get()); cg && cg->enabled())
            blocked = cg->ignoreParentGroups ? !cg->blocksRaycasts : (blocked || !cg->blocksRaycasts);
    // Tested against the clip from above, not the object's own mask, to match what DrawTree shows.
    bool inside = !clipped || clip.Contains(p);
    if (g.childCount() > 0) {
        Rect childClip = clip;
        bool childClipped = clipped;
        Rect own;
        bool skipChildren = false;
        if (ChildClip(g, own)) {
            // When the two clips do not overlap no child can be seen, so none can be hit.
            if (clipped) skipChildren = !Intersect(clip, own, childClip);
            else childClip = own;
            childClipped = true;
        }
        if (!skipChildren && (!childClipped || childClip.Contains(p)))
            for (size_t i = g.children().size(); i-- > 0;)
                if (HitTree(*g.children()[i], p, childClipped, childClip, blocked, out)) return true;
    }
    if (blocked || !inside) return false;
    const auto& comps = g.components();
    for (size_t i = comps.size(); i-- > 0;) {
        auto* gr = dynamic_cast<Graphic*>(comps[i].get());
        // A graphic that is not a raycast target is passed over, and the search goes on to
        // whatever lies behind it.
        if (!gr || !gr->isActiveAndEnabled() || !gr->raycastTarget()) continue;
        if (gr->HitTest(p)) {
            out.object = &g;
            out.graphic = gr;
            return true;
        }
    }
    return false;
}

// Counts the ancestors: 0 for an object without a parent, 2 for a grandchild.
int Depth(const GameObject* g) {
    int d = 0;
    for (const GameObject* p = g->parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

void UiScene::RefreshCanvases() {
    // Copy: refreshing may not add canvases, but a hook could.
    std::vector<Canvas*> all = Canvas::All();
    for (Canvas* c : all)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) {
            c->Refresh();
            // Picks up objects moved by their Transform or placed under a new parent.
            if (auto* rt = c->GetComponent<RectTransform>()) rt->SyncSubtree();
        }
}

void UiScene::RunLayouts() {
    struct Job {
        int depth;
        // Breaks ties at equal depth: 0 for fitters, 1 for layouts.
        uint64_t serial;
        Component* component;
    };
    std::vector<Job> jobs;
    for (ContentSizeFitter* f : ContentSizeFitter::All())
        if (f->isActiveAndEnabled()) jobs.push_back({Depth(f->gameObject()), 0, f});
    for (LayoutGroup* l : LayoutGroup::All())
        if (l->isActiveAndEnabled()) jobs.push_back({Depth(l->gameObject()), 1, l});
    if (jobs.empty()) return;
    // Deepest first; on one object the fitter sizes it before its layout places the children.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.serial < b.serial;
    });
    // Fit or Arrange may destroy or disable a later component. The raw pointer in a job is
    // therefore used only after its weak reference says it is alive.
    std::vector<WeakRef> refs;
    refs.reserve(jobs.size());
    for (auto& j : jobs) refs.emplace_back(j.component);
    // A layout that stretches a child changes what the child's own layout sees; a second pass
    // settles that.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < jobs.size(); ++i) {
            if (!refs[i].Alive() || !jobs[i].component->isActiveAndEnabled()) continue;
            try {
                if (auto* f = dynamic_cast<ContentSizeFitter*>(jobs[i].component)) f->Fit();
                else if (auto* l = dynamic_cast<LayoutGroup*>(jobs[i].component)) l->Arrange();
            } catch (const std::exception& ex) {
                Log::Error(std::string("A UI layout threw: ") + ex.what(), jobs[i].component->gameObject());
            } catch (...) {
                Log::Error("A UI layout threw", jobs[i].component->gameObject());
            }
        }
}

void UiScene::Draw(DrawList& screen) {
    // Canvases are drawn from back to front, and Raycast goes through the same list backwards so
    // that the topmost canvas answers first.
    for (Canvas* c : Canvas::RootCanvasesInOrder()) {
        UiDrawContext ctx;
        ctx.list = &screen;
        ctx.state.serial = c->creationSerial();
        ctx.scaleFactor = c->scaleFactor();
        DrawTree(*c->gameObject(), ctx);
    }
}

UiRaycastResult UiScene::Raycast(Vec2 p) {
    UiRaycastResult out;
    // A point that is not finite hits nothing, and the empty result is returned.
    if (!p.IsFinite()) return out;
    auto canvases = Canvas::RootCanvasesInOrder();
    for (size_t i = canvases.size(); i-- > 0;) {
        GameObject* g = canvases[i]->gameObject();
        if (HitTree(*g, p, false, Rect{}, false, out)) return out;
    }
    return out;
}

}  // namespace engine

