/*
 * Connects the UI to the engine's frame: pointer events early, then screens, canvases, controls,
 * layouts and scrolling in the late update, and drawing through an overlay pass. Boot registers
 * that pass and the animated properties and keeps their ids, which Shutdown uses to remove them.
 * Each step of a frame runs inside Guarded, so one that throws is logged and the next still runs.
 */
#include <cmath>
#include <exception>
#include <vector>
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/AnimationProperties.h"
#include "engine/render/Render.h"
#include "engine/ui/AdOverlayScreen.h"
#include "engine/ui/FilePickerScreen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiScene.h"

namespace engine {

namespace {

// what names the step in the log, as in "UI: the layouts failed". The second handler catches
// thrown values that do not derive from std::exception, which would otherwise leave the module.
template <typename F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& ex) {
        Log::Error(std::string("UI: ") + what + " failed: " + ex.what());
    } catch (...) {
        Log::Error(std::string("UI: ") + what + " failed");
    }
}

// What animation clips can write on UI objects: the anchored position, a graphic's colour
// and alpha, a canvas group's alpha and an image's sprite.
std::vector<int> RegisterAnimationProperties() {
    std::vector<int> ids;
    ids.push_back(AnimationProperties::Register(
        "anchoredPosition", 2,
        [](GameObject& g, float* v) {
            auto* rt = g.GetComponent<RectTransform>();
            // False means this object lacks the property. The matching writer uses the component
            // without checking for null, so it must be called only for an object on which the
            // reader returned true.
            if (!rt) return false;
            Vec2 p = rt->anchoredPosition();
            v[0] = p.x;
            v[1] = p.y;
            return true;
        },
        [](GameObject& g, const float* v) { g.GetComponent<RectTransform>()->SetAnchoredPosition({v[0], v[1]}); }));
    ids.push_back(AnimationProperties::Register(
        "color", 4,
        [](GameObject& g, float* v) {
            auto* gr = g.GetComponent<Graphic>();
            if (!gr) return false;
            Color c = gr->color();
            v[0] = c.r;
            v[1] = c.g;
            v[2] = c.b;
            v[3] = c.a;
            return true;
        },
        [](GameObject& g, const float* v) { g.GetComponent<Graphic>()->SetColor(Color(v[0], v[1], v[2], v[3])); }));
    ids.push_back(AnimationProperties::Register(
        "alpha", 1,
        [](GameObject& g, float* v) {
            // A canvas group wins over a graphic on the same object, since its alpha fades the
            // whole subtree. Reader and writer must test in the same order, or a clip would read
            // one alpha and write the other.
            if (auto* cg = g.GetComponent<CanvasGroup>()) {
                v[0] = cg->alpha;
                return true;
            }
            auto* gr = g.GetComponent<Graphic>();
            if (!gr) return false;
            v[0] = gr->color().a;
            return true;
        },
        [](GameObject& g, const float* v) {
            if (auto* cg = g.GetComponent<CanvasGroup>()) {
                // A non-finite value leaves the group's alpha as it was, and others are held to
                // 0-1: 1.3 becomes 1.
                if (std::isfinite(v[0])) cg->alpha = Mathf::Clamp01(v[0]);
                return;
            }
            auto* gr = g.GetComponent<Graphic>();
            gr->SetColor(gr->color().WithAlpha(v[0]));
        }));
    // Sprites have no separate reader, so this writer checks for the image itself and reports
    // whether there was one.
    ids.push_back(AnimationProperties::RegisterSprite([](GameObject& g, const std::shared_ptr<Sprite>& sprite) {
        auto* img = g.GetComponent<Image>();
        if (!img) return false;
        img->SetSprite(sprite);
        return true;
    }));
    return ids;
}

class UiModule final : public EngineModule {
public:
    const char* Name() const override { return "ui"; }
    // After the render module, so the overlay pass is added to a running renderer.
    int Order() const override { return 200; }

    bool Boot(const EngineConfig&) override {
        EventSystem::Reset();
        AdOverlayScreen::Reset();
        FilePickerScreen::Reset();
        animationIds_ = RegisterAnimationProperties();
        pass_ = Render::AddOverlayPass(0, [](DrawList& screen) { UiScene::Draw(screen); });
        return true;
    }

    void Shutdown() override {
        // Zero stands for no pass, so a second Shutdown, or one without a Boot, removes nothing.
        if (pass_) Render::RemoveOverlayPass(pass_);
        pass_ = 0;
        for (int id : animationIds_) AnimationProperties::Unregister(id);
        animationIds_.clear();
        EventSystem::Reset();
        AdOverlayScreen::Reset();
        FilePickerScreen::Reset();
    }

    void UiEvents() override {
        // Canvases are fitted first so that the pointer is tested against this frame's rectangles,
        // not those of the previous one.
        Guarded("fitting the canvases", [] { UiScene::RefreshCanvases(); });
        Guarded("pointer events", [] { EventSystem::Process(); });
    }

    // The order matters. The service screens sync before the canvases are fitted, so what they add
    // is fitted in the same frame. Layouts come after the controls' update, which may change sizes
    // or text, and scrolling comes last, when content sizes are settled.
    void LateUpdate() override {
        Guarded("the ad overlay", [] { AdOverlayScreen::Sync(); });
        Guarded("the file picker", [] { FilePickerScreen::Sync(); });
        Guarded("fitting the canvases", [] { UiScene::RefreshCanvases(); });
        Guarded("updating the controls", [] { Selectable::UpdateAll(); });
        Guarded("the layouts", [] { UiScene::RunLayouts(); });
        // Unscaled time keeps scroll views moving while the game's time scale is zero.
        float dt = Time::unscaledDeltaTime();
        Guarded("the scroll views", [dt] {
            // Weak handles are copied first because scrolling can run code that destroys or
            // disables views. Each one is looked up again just before use, and the live list is
            // not walked meanwhile.
            std::vector<Ref<ScrollView>> views;
            for (ScrollView* s : ScrollView::All()) views.emplace_back(s);
            for (auto& v : views)
                if (ScrollView* s = v.Get(); s && s->isActiveAndEnabled()) s->LateUpdateScroll(dt);
        });
    }

    void SceneUnloading() override { EventSystem::Reset(); }

private:
    int pass_ = 0;
    std::vector<int> animationIds_;
};

}  // namespace

std::unique_ptr<EngineModule> CreateUiModule() { return std::make_unique<UiModule>(); }

}  // namespace engine
