/*
 * Simulates loading and showing ads on top of one static state that all the AdNetwork methods
 * share. Load starts a request, Update settles it on a later frame, and Show uses up the ready ad.
 * One full-screen show at a time is driven by Update, which opens it, counts it down and closes
 * it, while banner events are posted through ServiceCalls. Handlers may call back into the
 * network, so state is changed and event data copied before events are raised.
 */
#include "engine/services/AdNetwork.h"
#include <algorithm>
#include <array>
#include <cmath>
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/serial/Number.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/ServiceCalls.h"
#include "engine/services/ServiceSettings.h"

namespace engine {

namespace {

constexpr const char* kWho = "Ads";
// Clock slack so a 1 s delay made of 0.02 s frames is due on the 50th frame.
constexpr double kTimeSlack = 1e-4;

// Each format moves from Idle to Loading on Load, then to Ready when filled or back to Idle on
// failure. A successful show returns Ready to Idle.
enum class Phase { Idle, Loading, Ready };

struct FormatState {
    AdFormatSettings config;
    std::string failure;  // injected load failure
    Phase phase = Phase::Idle;
    // The request being answered: its outcome is fixed when it is made.
    long requestFrame = 0;
    // In unscaled seconds, fixed at the request, so a later SetLoadDelay doesn't move it.
    double due = 0;
    std::string outcomeError;  // "" = filled
};

// active holds from Show until the show finishes. displayedSent and closeRequested mark the steps
// in between, which UpdateShow carries out on later frames.
struct FullScreenShow {
    AdShowState state;
    bool active = false;
    bool displayedSent = false;
    bool closeRequested = false;
    long startFrame = 0;
    long closeFrame = 0;
    double elapsed = 0;
    // The whole second last reported, so overlayChanged is raised once per label change and not
    // every frame.
    int lastShown = 0;
    AdImpression impression;
};

// Kept apart from the full-screen show, so a banner can be up while an overlay is open.
struct BannerShow {
    bool showing = false;
    AdImpression impression;
};

struct AdState {
    std::array<FormatState, kAdFormatCount> formats;
    float showSeconds = 5.0f;
    std::string currency = "USD";
    FullScreenShow show;
    BannerShow banner;
    Event<AdFormat> loaded, displayed, hidden, reward;
    Event<AdFormat, const std::string&> loadFailed;
    Event<const AdImpression&> revenue;
    Event<const AdShowState&> overlayChanged;
    std::vector<AdRequest> requests;
};

AdState& S() {
    // Built on first use with the default settings, so calls made before Reset already find a
    // configured state.
    static AdState s = [] {
        AdState st;
        for (AdFormat f : EnumValues<AdFormat>())
            st.formats[static_cast<size_t>(f)].config = ServiceSettings::Defaults().Ad(f);
        return st;
    }();
    return s;
}

FormatState& F(AdFormat format) {
    size_t i = static_cast<size_t>(format);
    // A value outside the enum falls back to the first format instead of indexing past the array.
    return S().formats[i < S().formats.size() ? i : 0];
}

// The format as log lines write it ("app-open"), and with its article ("an app-open").
std::string Name(AdFormat format) { return format == AdFormat::AppOpen ? "app-open" : AdFormatKey(format); }
std::string AName(AdFormat format) {
    const std::string name = Name(format);
    return (name.find_first_of("aeiou") == 0 ? "an " : "a ") + name;
}

template <typename E, typename... A>
void RaiseGuarded(E& e, const char* what, const A&... args) {
    ServiceCalls::Guard(kWho, what, [&] { e.Raise(args...); });
}

// Show without the record: true when the show began.
bool ShowNow(AdFormat format, std::string_view placement);

void Record(AdRequest::Kind kind, AdFormat format, std::string_view placement, bool accepted) {
    std::vector<AdRequest>& list = S().requests;
    // At 1000 entries the oldest 500 go in one step, leaving 501 after the append. This avoids
    // shifting the whole list on every later call.
    if (list.size() >= AdNetwork::kMaxRecordedRequests) list.erase(list.begin(), list.begin() + list.size() / 2);
    AdRequest r;
    r.kind = kind;
    r.format = format;
    r.placement = std::string(placement);
    r.frame = Time::frameCount();
    r.realTime = Time::unscaledTime();
    r.gameTime = Time::time();
    r.accepted = accepted;
    list.push_back(std::move(r));
}

// Copies the unit, currency and revenue as they are when the show begins, so later changes to the
// settings don't alter an impression already made.
AdImpression MakeImpression(AdFormat format, std::string_view placement) {
    const FormatState& fs = F(format);
    AdImpression imp;
    imp.format = format;
    imp.unitId = fs.config.unitId;
    imp.placement = std::string(placement);
    imp.currency = S().currency;
    imp.revenue = fs.config.revenue;
    return imp;
}

void CompleteLoads() {
    const long frame = Time::frameCount();
    const double now = Time::unscaledTime();
    for (AdFormat f : EnumValues<AdFormat>()) {
        FormatState& fs = F(f);
        // The frame test holds back even a zero delay until a later frame than the request.
        if (fs.phase != Phase::Loading || frame <= fs.requestFrame || now + kTimeSlack < fs.due) continue;
        if (fs.outcomeError.empty()) {
            fs.phase = Phase::Ready;
            Log::Info("Ads: " + Name(f) + " ad loaded");
            RaiseGuarded(S().loaded, "a loaded handler", f);
        } else {
            // The phase changes before the event, so a handler can call Load again at once. That
            // request carries this frame's number and waits for a later one.
            fs.phase = Phase::Idle;
            // Copied because a retry from inside a handler makes Load overwrite outcomeError while
            // other handlers still hold the reference.
            std::string error = fs.outcomeError;
            Log::Info("Ads: " + Name(f) + " ad failed to load: " + error);
            RaiseGuarded(S().loadFailed, "a load-failed handler", f, error);
        }
    }
}

void FinishShow(bool rewarded) {
    FullScreenShow& show = S().show;
    AdShowState closed = show.state;
    AdFormat format = closed.format;
    closed.showing = false;
    // Cleared before any event, so IsShowing() is already false inside the handlers. Only the
    // format stays behind in ShowState().
    show = FullScreenShow{};
    show.state.format = format;
    Log::Info("Ads: " + Name(format) + " ad " + (rewarded ? "watched to the end" : "closed"));
    // The overlay closes first, so a hidden handler may start the next ad.
    RaiseGuarded(S().overlayChanged, "an overlay handler", closed);
    if (rewarded) RaiseGuarded(S().reward, "a reward handler", format);
    RaiseGuarded(S().hidden, "a hidden handler", format);
}

void UpdateShow() {
    FullScreenShow& show = S().show;
    const long frame = Time::frameCount();
    // A show never opens on the frame it was requested, so a show started by a loaded handler in
    // this same update waits for the next one.
    if (!show.active || frame <= show.startFrame) return;
    if (!show.displayedSent) {
        // The opening pass raises events without counting time, so the count-down starts one frame
        // later. All three events work on copies, since a handler could reset the state between
        // them.
        show.displayedSent = true;
        AdFormat format = show.state.format;
        AdImpression imp = show.impression;
        AdShowState opened = show.state;
        RaiseGuarded(S().overlayChanged, "an overlay handler", opened);
        RaiseGuarded(S().displayed, "a displayed handler", format);
        RaiseGuarded(S().revenue, "a revenue handler", imp);
    } else if (!show.closeRequested) {
        show.elapsed += Time::unscaledDeltaTime();
        show.state.secondsLeft = static_cast<float>(std::max(0.0, show.state.duration - show.elapsed));
        if (show.state.secondsLeft <= kTimeSlack) {
            show.state.secondsLeft = 0;
            // Only a rewarded ad that runs out earns its reward; other formats also end here, but
            // without one.
            FinishShow(show.state.format == AdFormat::Rewarded);
            // The show has been cleared, and a handler may have started another in its place, so
            // nothing below may touch it.
            return;
        }
        // With 5 seconds, 4.98 left still shows 5 and raises nothing. At 4.0 the label changes to
        // 4 and the event goes out.
        int shown = show.state.SecondsShown();
        if (shown != show.lastShown) {
            show.lastShown = shown;
            AdShowState copy = show.state;
            RaiseGuarded(S().overlayChanged, "an overlay handler", copy);
        }
    }
    // Closing is handled on the frame after the close button, before any further tick.
    if (show.active && show.closeRequested && frame > show.closeFrame) FinishShow(false);
}

}  // namespace

int AdShowState::SecondsShown() const {
    // Written as a negated comparison so that NaN gives 0 as well.
    if (!(secondsLeft > 0)) return 0;
    // The slack absorbs rounding: 4.00005 left shows 4, where a plain ceil would show 5.
    return static_cast<int>(std::ceil(secondsLeft - kTimeSlack));
}

void AdNetwork::Load(AdFormat format) {
    FormatState& fs = F(format);
    // Recorded before the phase changes, because being Idle at this point is what makes the
    // request accepted.
    Record(AdRequest::Kind::Load, format, {}, fs.phase == Phase::Idle);
    if (fs.phase != Phase::Idle) return;
    fs.phase = Phase::Loading;
    fs.requestFrame = Time::frameCount();
    fs.due = Time::unscaledTime() + fs.config.loadDelay;
    // The first matching cause wins: no network, then an injected failure, then no fill. The
    // result is stored now, so later changes to these settings don't affect this request.
    if (!PlatformServices::IsNetworkReachable()) fs.outcomeError = "No network connection";
    else if (!fs.failure.empty()) fs.outcomeError = fs.failure;
    else if (!fs.config.fill) fs.outcomeError = "No fill";
    else fs.outcomeError.clear();
    Log::Info("Ads: loading " + AName(format) + " ad (unit \"" + fs.config.unitId + "\")");
}

bool AdNetwork::IsReady(AdFormat format) { return F(format).phase == Phase::Ready; }

bool AdNetwork::IsLoading(AdFormat format) { return F(format).phase == Phase::Loading; }

bool AdNetwork::Show(AdFormat format, std::string_view placement) {
    // The show runs first because the record needs its result; refused shows are recorded too.
    const bool shown = ShowNow(format, placement);
    Record(AdRequest::Kind::Show, format, placement, shown);
    return shown;
}

namespace {
bool ShowNow(AdFormat format, std::string_view placement) {
    FormatState& fs = F(format);
    if (fs.phase != Phase::Ready) {
        Log::Warning("Ads: no " + Name(format) + " ad is ready to show");
        return false;
    }
    if (format == AdFormat::Banner) {
        // Refused without a log line, and the loaded banner stays Ready for a later show.
        if (S().banner.showing) return false;
        fs.phase = Phase::Idle;
        S().banner.showing = true;
        S().banner.impression = MakeImpression(format, placement);
        Log::Info("Ads: showing a banner");
        AdImpression imp = S().banner.impression;
        // The impression is captured by value, so hiding the banner or showing another before the
        // call runs doesn't change what is reported.
        ServiceCalls::Post(kWho, [imp] {
            RaiseGuarded(S().displayed, "a displayed handler", AdFormat::Banner);
            RaiseGuarded(S().revenue, "a revenue handler", imp);
        });
        return true;
    }
    if (S().show.active) {
        Log::Warning("Ads: " + AName(S().show.state.format) + " ad is already showing");
        return false;
    }
    // The ad is used up only after the checks above, so a refused show keeps it loaded.
    fs.phase = Phase::Idle;
    FullScreenShow& show = S().show;
    show = FullScreenShow{};
    show.active = true;
    show.startFrame = Time::frameCount();
    show.state.showing = true;
    show.state.format = format;
    show.state.placement = std::string(placement);
    show.state.duration = S().showSeconds;
    show.state.secondsLeft = S().showSeconds;
    // Starts at the full count, so the first label event comes when the number drops, not on
    // opening.
    show.lastShown = show.state.SecondsShown();
    show.impression = MakeImpression(format, placement);
    Log::Info("Ads: showing " + AName(format) + " ad" + (placement.empty() ? "" : " at \"" + std::string(placement) + "\""));
    return true;
}
}  // namespace

bool AdNetwork::IsShowing() { return S().show.active; }

// Refers to the live state, which later updates change; copy it to keep a snapshot.
const AdShowState& AdNetwork::ShowState() { return S().show.state; }

void AdNetwork::Close() {
    FullScreenShow& show = S().show;
    // A second Close is ignored, so repeated presses can't push closeFrame back and delay the end.
    if (!show.active || show.closeRequested) return;
    show.closeRequested = true;
    show.closeFrame = Time::frameCount();
}

void AdNetwork::Skip() { Close(); }

bool AdNetwork::IsBannerShowing() { return S().banner.showing; }

void AdNetwork::HideBanner() {
    if (!S().banner.showing) return;
    // The flag drops at once, while the hidden event is posted for later.
    S().banner.showing = false;
    Log::Info("Ads: banner hidden");
    ServiceCalls::Post(kWho, [] { RaiseGuarded(S().hidden, "a hidden handler", AdFormat::Banner); });
}

// Read when a request is made, so a load already in progress keeps its outcome.
void AdNetwork::SetFill(AdFormat format, bool fill) { F(format).config.fill = fill; }

void AdNetwork::SetLoadDelay(AdFormat format, float realSeconds) {
    if (!std::isfinite(realSeconds) || realSeconds < 0) {
        Log::Warning("Ads: a load delay must be a finite number of seconds >= 0; ignored");
        return;
    }
    F(format).config.loadDelay = realSeconds;
}

void AdNetwork::SetLoadFailure(AdFormat format, std::string_view message) { F(format).failure = std::string(message); }

std::string AdNetwork::UnitId(AdFormat format) { return F(format).config.unitId; }

// Refers to the live list: later Load and Show calls append to it or drop its oldest half.
const std::vector<AdRequest>& AdNetwork::Requests() { return S().requests; }

void AdNetwork::ClearRequests() { S().requests.clear(); }

Event<AdFormat>& AdNetwork::loaded() { return S().loaded; }
Event<AdFormat, const std::string&>& AdNetwork::loadFailed() { return S().loadFailed; }
Event<AdFormat>& AdNetwork::displayed() { return S().displayed; }
Event<AdFormat>& AdNetwork::hidden() { return S().hidden; }
Event<AdFormat>& AdNetwork::reward() { return S().reward; }
Event<const AdImpression&>& AdNetwork::revenue() { return S().revenue; }
Event<const AdShowState&>& AdNetwork::overlayChanged() { return S().overlayChanged; }

// Drops loads in progress, injected failures and any ad on screen without raising events. All
// handlers are removed too, so listeners must be added again afterwards.
void AdNetwork::Reset(const ServiceSettings& settings) {
    AdState& s = S();
    for (AdFormat f : EnumValues<AdFormat>()) {
        FormatState& fs = F(f);
        fs = FormatState{};
        fs.config = settings.Ad(f);
    }
    s.showSeconds = settings.adShowSeconds;
    s.currency = settings.revenueCurrency;
    s.show = FullScreenShow{};
    s.banner = BannerShow{};
    s.requests.clear();
    // Clear keeps the token counters, so a stale token never removes a new handler.
    s.loaded.Clear();
    s.displayed.Clear();
    s.hidden.Clear();
    s.reward.Clear();
    s.loadFailed.Clear();
    s.revenue.Clear();
    s.overlayChanged.Clear();
}

// Loads are settled first, so an ad that becomes ready can be shown by its loaded handler within
// the same update.
void AdNetwork::Update() {
    CompleteLoads();
    UpdateShow();
}

}  // namespace engine
