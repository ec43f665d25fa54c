#pragma once
// A simulated ad network. Load requests are filled (or not) per format after a delay, as
// the service settings say: by default rewarded videos fill 1 s after the request and the
// app-open, interstitial and banner formats never fill. Showing a filled rewarded,
// interstitial or app-open ad opens a full-screen overlay with a count-down (5 s by default)
// and a close button; a rewarded ad grants its reward when the count-down ends, and closing
// it earlier grants nothing. The UI draws the overlay from ShowState() and overlayChanged().
//
// Every event is raised on the main thread in the services' update phase of a later frame,
// never inside the call that caused it. Ad time is real (unscaled) time, so the count-down
// runs while the game is paused. Without network reachability every load fails. Every Load
// and Show call is recorded (Requests()), so a test sees what was asked for as well as what
// came of it.
//
//   AdNetwork::Load(AdFormat::Rewarded);
//   auto token = AdNetwork::reward().Add([](AdFormat) { /* unlock */ });
//   if (AdNetwork::IsReady(AdFormat::Rewarded)) AdNetwork::Show(AdFormat::Rewarded, "unlock");
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Event.h"
#include "engine/services/AdFormat.h"

namespace engine {

class ServiceSettings;

// One impression, as reported to the revenue event (and recorded by the analytics).
struct AdImpression {
    AdFormat format = AdFormat::Rewarded;
    std::string unitId;
    std::string placement;
    std::string network = "Simulated";
    std::string currency = "USD";
    double revenue = 0.0;
};

// The full-screen overlay as the UI draws it.
struct AdShowState {
    bool showing = false;
    AdFormat format = AdFormat::Rewarded;
    std::string placement;
    float duration = 0.0f;
    float secondsLeft = 0.0f;
    // Whole seconds on the count-down label (5, 4, ... 1; 0 at the end).
    int SecondsShown() const;
};

// One Load or Show call, as the stand-in records it for tests and debug screens.
struct AdRequest {
    enum class Kind { Load, Show };
    Kind kind = Kind::Load;
    AdFormat format = AdFormat::Rewarded;
    std::string placement;  // Show only
    long frame = 0;
    double realTime = 0;  // unscaled seconds, the clock ad time runs on
    double gameTime = 0;  // scaled seconds
    // A load started, or a show began; false when the call did nothing (already loading or
    // loaded, nothing ready, another full-screen ad on screen).
    bool accepted = false;
};

class AdNetwork {
public:
    // Requests an ad. Does nothing while one is loading, loaded or showing for that format.
    // The outcome (loaded() or loadFailed()) comes on a later frame.
    static void Load(AdFormat format);
    static bool IsReady(AdFormat format);
    static bool IsLoading(AdFormat format);

    // Shows a loaded ad. Returns false (logged) when none is ready, or when a full-screen ad
    // is already showing. A full-screen show begins at once (ShowState().showing), and
    // displayed() and revenue() follow on the next frame; the ad is used up. A banner is
    // shown until HideBanner().
    static bool Show(AdFormat format, std::string_view placement = {});
    static bool IsShowing();
    static const AdShowState& ShowState();
    // The overlay's close button: ends the show before the count-down is over, without a
    // reward. hidden() follows on the next frame. Does nothing when no ad shows.
    static void Close();
    // The player skips the ad: the same as Close (no reward).
    static void Skip();

    static bool IsBannerShowing();
    static void HideBanner();

    // Tests and debug screens: change the behaviour of later load requests of one format.
    static void SetFill(AdFormat format, bool fill);
    static void SetLoadDelay(AdFormat format, float realSeconds);
    // Later loads fail with this message (an empty message ends the failures).
    static void SetLoadFailure(AdFormat format, std::string_view message);

    static std::string UnitId(AdFormat format);

    // Every Load and Show call since the engine booted, oldest first, accepted or not (the
    // oldest go beyond kMaxRecordedRequests).
    static const std::vector<AdRequest>& Requests();
    static void ClearRequests();
    static constexpr size_t kMaxRecordedRequests = 1000;

    // Events, all on the main thread in a later frame than the call that caused them.
    static Event<AdFormat>& loaded();
    static Event<AdFormat, const std::string&>& loadFailed();
    static Event<AdFormat>& displayed();
    static Event<AdFormat>& hidden();
    // Raised before hidden() when a rewarded ad's count-down has run out.
    static Event<AdFormat>& reward();
    static Event<const AdImpression&>& revenue();
    // The overlay opened, its whole seconds changed, or it closed (showing == false).
    static Event<const AdShowState&>& overlayChanged();

    // Engine side
    static void Reset(const ServiceSettings& settings);
    static void Update();
};

}  // namespace engine
