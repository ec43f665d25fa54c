/*
 * Mirrors the ad network's show state onto an overlay, holding no ad logic of its own. Sync
 * compares that state with the one shared State record, then closes, builds or updates the
 * overlay. The close button only tells AdNetwork; the overlay itself goes away on a later Sync
 * that finds no ad showing.
 */
#include "engine/ui/AdOverlayScreen.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ServiceScreenHost.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

struct State {
    ServiceScreenHost host{"AdOverlayCanvas", AdOverlayScreen::kOwnCanvasOrder};
    Ref<GameObject> root;
    Ref<Text> title, message, seconds;
    Ref<Image> ring;
    // The whole second last written to the texts; -1 means nothing has been written, so a fresh
    // overlay gets its texts on the first update.
    int lastShown = -1;
};

State& S() {
    static State s;
    return s;
}

std::string TitleFor(AdFormat f) { return f == AdFormat::Rewarded ? "Rewarded video" : "Advertisement"; }

void Build() {
    State& s = S();
    GameObject* root = s.host.Build(AdOverlayScreen::kTemplate);
    if (!root) return;
    s.root = Ref<GameObject>(root);
    s.title = ServiceScreenHost::Find<Text>(root, "Title");
    s.message = ServiceScreenHost::Find<Text>(root, "Message");
    s.seconds = ServiceScreenHost::Find<Text>(root, "Seconds");
    s.ring = ServiceScreenHost::Find<Image>(root, "Ring");
    if (Button* close = ServiceScreenHost::Find<Button>(root, "Close")) close->onClick.AddListener([] { AdNetwork::Close(); });
    s.lastShown = -1;
}

}  // namespace

GameObject* AdOverlayScreen::root() { return S().root.Get(); }

void AdOverlayScreen::Sync() {
    State& s = S();
    const AdShowState& st = AdNetwork::ShowState();
    if (!st.showing) {
        if (s.root.Get()) s.host.Close(s.root);
        return;
    }
    // A root already being destroyed counts as gone, so an ad starting at that moment gets a new
    // overlay.
    if (!s.root.Get() || s.root->IsDestroying()) Build();
    GameObject* root = s.root.Get();
    // Build leaves the root unset when the host returns no object; the next Sync then tries again.
    if (!root) return;
    ServiceScreenHost::KeepOnTop(root);
    int shown = st.SecondsShown();
    if (Text* t = s.title.Get()) t->SetText(TitleFor(st.format));
    // The ring moves with the fractional time, 5 s left of 20 s filling 0.25, while the texts
    // below change once per whole second.
    if (Image* r = s.ring.Get()) r->SetFillAmount(st.duration > 0 ? st.secondsLeft / st.duration : 0.0f);
    if (shown != s.lastShown) {
        s.lastShown = shown;
        if (Text* t = s.seconds.Get()) t->SetText(std::to_string(shown));
        if (Text* t = s.message.Get())
            t->SetText(st.format == AdFormat::Rewarded ? "Your reward arrives in " + std::to_string(shown) + " s"
                                                       : "The ad ends in " + std::to_string(shown) + " s");
    }
}

void AdOverlayScreen::Reset() {
    State& s = S();
    s.root.Reset();
    s = State{};
}

}  // namespace engine
