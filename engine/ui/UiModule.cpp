#include <exception>
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Render.h"
#include "engine/ui/AdOverlayScreen.h"
#include "engine/ui/FilePickerScreen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiScene.h"

namespace engine {

namespace {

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

class UiModule final : public EngineModule {
public:
    const char* Name() const override { return "ui"; }
    // After the render module, so the overlay pass is added to a running renderer.
    int Order() const override { return 200; }

    bool Boot(const EngineConfig&) override {
        EventSystem::Reset();
        AdOverlayScreen::Reset();
        FilePickerScreen::Reset();
        pass_ = Render::AddOverlayPass(0, [](DrawList& screen) { UiScene::Draw(screen); });
        return true;
    }

    void Shutdown() override {
        if (pass_) Render::RemoveOverlayPass(pass_);
        pass_ = 0;
        EventSystem::Reset();
        AdOverlayScreen::Reset();
        FilePickerScreen::Reset();
    }

    void UiEvents() override {
        Guarded("fitting the canvases", [] { UiScene::RefreshCanvases(); });
        Guarded("pointer events", [] { EventSystem::Process(); });
    }

    void LateUpdate() override {
        Guarded("the ad overlay", [] { AdOverlayScreen::Sync(); });
        Guarded("the file picker", [] { FilePickerScreen::Sync(); });
        Guarded("fitting the canvases", [] { UiScene::RefreshCanvases(); });
        Guarded("updating the controls", [] { Selectable::UpdateAll(); });
        Guarded("the layouts", [] { UiScene::RunLayouts(); });
        float dt = Time::unscaledDeltaTime();
        Guarded("the scroll views", [dt] {
            std::vector<Ref<ScrollView>> views;
            for (ScrollView* s : ScrollView::All()) views.emplace_back(s);
            for (auto& v : views)
                if (ScrollView* s = v.Get(); s && s->isActiveAndEnabled()) s->LateUpdateScroll(dt);
        });
    }

    void SceneUnloading() override { EventSystem::Reset(); }

private:
    int pass_ = 0;
};

}  // namespace

std::unique_ptr<EngineModule> CreateUiModule() { return std::make_unique<UiModule>(); }

}  // namespace engine
