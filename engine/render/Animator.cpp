/*
 * Each frame UpdateAll hands the scaled or unscaled delta to Advance, which takes bool
 * transitions, moves the clip time, fires the events it passed, follows end transitions with the
 * leftover time and finally calls Sample to write the pose. Enter is the one place that changes
 * the current state to a real one; Play and ResetToDefault go through it too. Event methods run in
 * the middle of Advance and may call back into the animator or destroy it, so playSerial_ and a
 * Ref to itself tell whether to go on. Sample writes through targets that Bind looks up once per
 * clip.
 */
#include "engine/render/Animator.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/AnimationEvents.h"
#include "engine/render/LiveList.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
namespace {

// Clip times are sums of float frame deltas; this much slack keeps an event or a clip end
// that a run of deltas lands a hair short of in the frame where it belongs, without firing
// anything twice (each frame's window is shifted by the same amount).
constexpr double kTimeSlack = 1e-5;
// State switches one frame may make (zero-length states that lead to each other).
constexpr int kMaxSwitchesPerFrame = 16;

// Slots can be empty while the list is being walked, so readers must check for null. Each animator
// keeps its own slot number in liveIndex_.
std::vector<Animator*>& Live() {
    static std::vector<Animator*> live;
    return live;
}

// NaN, infinity and negative rates all become 0, so a clip stands still rather than running
// backwards: -2 gives 0, 1.5 stays 1.5.
double SafeRate(float v) { return std::isfinite(v) && v > 0 ? static_cast<double>(v) : 0.0; }

}  // namespace

Animator::Animator() = default;

Animator::~Animator() {
    // The list holds raw pointers, so an animator must leave it before its memory goes.
    LiveListRemove(Live(), this, &Animator::liveIndex_);
}

void Animator::DescribeFields(FieldBuilder<Animator>& f) {
    f.TypeName("Animator");
    // Controllers are shared and never changed once loaded; the field codec deals in the
    // loader's (mutable) type.
    f.Property(
        "controller",
        [](const Animator& a) { return std::const_pointer_cast<AnimatorController>(a.controller_); },
        [](Animator& a, std::shared_ptr<AnimatorController> c) { a.SetController(std::move(c)); });
    f.Add("speed", &Animator::speed);
    f.Add("updateMode", &Animator::updateMode);
}

TW_REGISTER_COMPONENT(Animator)

void Animator::OnEnabled() {
    LiveListAdd(Live(), this, &Animator::liveIndex_);
    // After a plain component switch-off neither condition normally holds, so state, clip time and
    // parameters carry on as they were.
    if (resetOnEnable_ || (state_ < 0 && controller_)) ResetToDefault();
    resetOnEnable_ = false;
}

void Animator::OnDisabled() {
    LiveListRemove(Live(), this, &Animator::liveIndex_);
    // Switching the component off pauses; switching the object off starts over next time.
    if (gameObject() && !gameObject()->activeInHierarchy()) resetOnEnable_ = true;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Bind recognises a clip by its address. Releasing the old controller may free its clips, and
    // a new clip could land on the same address, so the binding is forgotten here along with the
    // state.
    state_ = -1;
    boundClip_ = nullptr;
    bindings_.clear();
    ResetToDefault();
}

bool Animator::SetController(const std::string& path) {
    auto c = AnimatorController::Load(path);
    // A failed load is passed on as null: the previous controller is dropped too, and the animator
    // is left without state or parameters.
    SetController(c);
    return c != nullptr;
}

// Nothing is posed here; the object keeps its look until the next Advance that has time to spend.
// Values are copied in the controller's order because transitions refer to parameters by index.
void Animator::ResetToDefault() {
    params_.clear();
    state_ = -1;
    if (!controller_) return;
    for (auto& p : controller_->parameters()) params_.push_back(p.defaultValue);
    if (!controller_->states().empty()) Enter(controller_->defaultState(), 0.0, true);
}

// Only records the position. fromStart makes the next event window include its own start, which
// lets an event at time 0 fire.
void Animator::Enter(int state, double clipTime, bool fromStart) {
    state_ = state;
    time_ = clipTime;
    fromStart_ = fromStart;
}

const AnimationClip* Animator::currentClip() const {
    if (!controller_ || state_ < 0) return nullptr;
    return controller_->states()[state_].clip.get();
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    if (!controller_ || state_ < 0) return none;
    return controller_->states()[state_].name;
}

float Animator::normalizedTime() const {
    const AnimationClip* clip = currentClip();
    if (!clip || clip->length() <= 0) return 1.0f;
    return static_cast<float>(time_ / clip->length());
}

bool Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (layer != 0 && layer != -1) {
        Log::Warning("Animator.Play: only layer 0 exists (asked for layer " + std::to_string(layer) + ")", gameObject());
        return false;
    }
    return Play(stateName, normalizedTime);
}

bool Animator::Play(const std::string& stateName, float normalizedTime) {
    if (!controller_) {
        Log::Warning("Animator.Play(\"" + stateName + "\"): the animator has no controller", gameObject());
        return false;
    }
    int idx = controller_->FindState(stateName);
    if (idx < 0) {
        Log::Error("Animator.Play: no state named \"" + stateName + "\" in " + controller_->name(), gameObject());
        return false;
    }
    if (!std::isfinite(normalizedTime) || normalizedTime < 0) normalizedTime = 0;
    // If the controller's parameter count no longer matches, all values go back to their defaults,
    // including those set earlier.
    if (params_.size() != controller_->parameters().size()) {
        params_.clear();
        for (auto& p : controller_->parameters()) params_.push_back(p.defaultValue);
    }
    const AnimationClip* clip = controller_->states()[idx].clip.get();
    double length = clip ? clip->length() : 0.0;
    bool loops = clip && clip->loop() && length > 0;
    // With a clip of length 2, a normalizedTime of 1.5 gives time 3.0 when it loops and 2.0 when
    // it does not. Only an exact 0 counts as entering from the start, so events at a later entry
    // time are not fired.
    double n = loops ? normalizedTime : std::min(normalizedTime, 1.0f);
    Enter(idx, n * length, normalizedTime == 0);
    // The new serial tells a running FireEvents that its advance is over, even when the same state
    // was played again. Clearing resetOnEnable_ keeps this state when an inactive object comes
    // back.
    ++playSerial_;
    resetOnEnable_ = false;
    Sample();
    return true;
}

void Animator::SetBool(const std::string& name, bool value) {
    int idx = controller_ ? controller_->FindParameter(name) : -1;
    if (idx < 0) {
        WarnOnce("param:" + name, "Animator.SetBool: no parameter named \"" + name + "\"");
        return;
    }
    if (params_.size() != controller_->parameters().size()) {
        params_.clear();
        for (auto& p : controller_->parameters()) params_.push_back(p.defaultValue);
    }
    // Just stores the value; the state changes at the next Advance that has time to spend.
    params_[idx] = value;
}

bool Animator::GetBool(const std::string& name) const {
    int idx = controller_ ? controller_->FindParameter(name) : -1;
    if (idx < 0 || idx >= static_cast<int>(params_.size())) return false;
    return params_[idx];
}

// No parameter means no condition. A value not present in params_ reads as false, so it satisfies
// a transition that waits for false.
bool Animator::ConditionHolds(const AnimatorTransition& t) const {
    if (t.parameter < 0) return true;
    bool v = t.parameter < static_cast<int>(params_.size()) ? params_[t.parameter] : false;
    return v == t.value;
}

// The first match in list order wins. End transitions are skipped even if their bool holds, since
// they must also wait for the clip's end.
bool Animator::TakeBoolTransition() {
    for (const auto& t : controller_->transitions()) {
        if (t.from != state_ || t.to == state_ || t.atEnd || t.parameter < 0) continue;
        if (!ConditionHolds(t)) continue;
        Enter(t.to, 0.0, true);
        return true;
    }
    return false;
}

// Unlike a bool transition, an end transition may lead back to its own state, which restarts it.
int Animator::FindEndTransition() const {
    const auto& list = controller_->transitions();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].from == state_ && list[i].atEnd && ConditionHolds(list[i])) return static_cast<int>(i);
    return -1;
}

bool Animator::FireEvents(const AnimationClip& clip, double t0, double t1, bool includeStart, bool excludeEnd) {
    const auto& events = clip.events();
    if (events.empty()) return true;
    double length = clip.length();
    bool loops = clip.loop() && length > 0;
    // State before any event runs, to compare with afterwards. wasLive lets Advance be called
    // directly on a disabled animator without the first event cutting it short.
    const uint64_t serial = playSerial_;
    const bool wasLive = isActiveAndEnabled();
    Ref<Animator> self(this);
    // With a window from 0.5 to 1.0, an event at 0.5 belonged to the previous frame and one at 1.0
    // fires now. One at 1.000005 also fires now, and the next window, starting at 1.0, skips it
    // because it is not past 1.00001.
    auto inWindow = [&](double at) {
        bool afterStart = includeStart ? at >= t0 - kTimeSlack : at > t0 + kTimeSlack;
        bool beforeEnd = excludeEnd ? at < t1 - kTimeSlack : at <= t1 + kTimeSlack;
        return afterStart && beforeEnd;
    };
    // self is tested first because the event may have destroyed this animator, and its members
    // must not be read then.
    auto fire = [&](const AnimationEvent& e) {
        int called = AnimationEvents::Send(*gameObject(), e.name);
        if (called == 0)
            WarnOnce("event:" + e.name, "animation event \"" + e.name + "\" in " + clip.name() + " has no receiver");
        // Anything the method did to this animator ends the advance here.
        return self && playSerial_ == serial && (!wasLive || isActiveAndEnabled());
    };
    if (!loops) {
        for (const auto& e : events)
            if (inWindow(e.time) && !fire(e)) return false;
        return true;
    }
    // Looping: the events of every cycle the window touches, in time order.
    std::vector<std::pair<double, const AnimationEvent*>> inCycle;
    inCycle.reserve(events.size());
    // Times are folded into one cycle, so an event at the clip's length shares offset 0 with the
    // cycle start. The stable sort keeps the clip's order among equal offsets.
    for (const auto& e : events) inCycle.emplace_back(std::fmod(static_cast<double>(e.time), length), &e);
    std::stable_sort(inCycle.begin(), inCycle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    double firstCycle = std::floor((t0 - kTimeSlack) / length);
    double lastCycle = std::floor((t1 + kTimeSlack) / length);
    // For length 1 and a window from 0.9 to 2.1, cycles 0 to 2 are tried: offset 0.5 fires at 1.5,
    // offset 0 fires at 1.0 and 2.0. Near time 0 the slack gives cycle -1, which the max removes.
    for (double k = std::max(0.0, firstCycle); k <= lastCycle; k += 1.0) {
        for (const auto& [offset, e] : inCycle) {
            double at = k * length + offset;
            if (inWindow(at) && !fire(*e)) return false;
        }
    }
    return true;
}

void Animator::Advance(float deltaSeconds) {
    if (!controller_ || state_ < 0 || !gameObject()) return;
    double remaining = (std::isfinite(deltaSeconds) && deltaSeconds > 0 ? deltaSeconds : 0.0) * SafeRate(speed);
    if (remaining <= 0) {
        // Paused (speed 0 or time scale 0): no events, no transitions, and the pose is left
        // alone, so a pinned or dragged object is not pulled back every frame.
        return;
    }
    // Bool transitions come first, so this frame's time is spent in the new state. The counter is
    // shared with the loop below, which ends state cycles that use up no time.
    int switches = 0;
    while (switches < kMaxSwitchesPerFrame && TakeBoolTransition()) ++switches;
    for (;;) {
        const AnimatorState& st = controller_->states()[state_];
        const AnimationClip* clip = st.clip.get();
        double length = clip ? clip->length() : 0.0;
        bool loops = clip && clip->loop() && length > 0;
        double stateRate = SafeRate(st.speed);
        double t0 = time_;
        double t1 = t0 + remaining * stateRate;
        // The end of the clip, or of the current cycle when it loops.
        double end = loops ? (std::floor((t0 + kTimeSlack) / length) + 1.0) * length : length;
        // With a one-shot of length 1, time 0.8 and 0.5 to go, t1 is 1.3: an exit stops at 1.0 and
        // leaves 0.3. Without one the clip holds at 1.0 and tests again each frame, so an exit
        // waiting for a bool can still be taken. The choice is made before this step's events run.
        int exit = (t1 + kTimeSlack >= end) ? FindEndTransition() : -1;
        double stop = exit >= 0 ? end : (loops ? t1 : std::min(t1, length));
        // On false, leave without touching any member: Play may already have set a new state and
        // time, or the animator may be gone. Leaving a loop at its cycle end excludes that
        // instant, as it already belongs to the next cycle.
        if (clip && !FireEvents(*clip, t0, stop, fromStart_, exit >= 0 && loops)) return;
        fromStart_ = false;
        time_ = stop;
        if (exit < 0) break;
        // What is left of this frame (in frame time) goes on in the next state.
        remaining = stateRate > 0 ? std::max(0.0, t1 - end) / stateRate : 0.0;
        // With a state speed of 2, an overshoot of 0.4 clip seconds is 0.2 of frame time, which
        // the next state then scales by its own speed.
        Enter(controller_->transitions()[exit].to, 0.0, true);
        if (++switches >= kMaxSwitchesPerFrame) break;
        while (switches < kMaxSwitchesPerFrame && TakeBoolTransition()) ++switches;
    }
    // Posing once at the end means that states passed through within the frame fire their events
    // but are never shown.
    Sample();
}

void Animator::Bind() {
    const AnimationClip* clip = currentClip();
    // Paths are resolved once per clip, so an object that appears at a path later is not picked up
    // until the clip is bound again.
    if (clip == boundClip_ && bindings_.size() == (clip ? clip->tracks().size() : 0)) return;
    boundClip_ = clip;
    bindings_.clear();
    if (!clip || !gameObject()) return;
    for (const auto& track : clip->tracks()) {
        GameObject* target = track.path.empty() ? gameObject() : gameObject()->FindPath(track.path);
        if (!target)
            WarnOnce("path:" + track.path, "animation " + clip->name() + ": no object at path \"" + track.path + "\"");
        // A missing target is stored as well, to keep bindings_ and the clip's tracks matched by
        // index.
        bindings_.emplace_back(target);
    }
}

void Animator::Sample() {
    Bind();
    const AnimationClip* clip = currentClip();
    if (!clip) return;
    double length = clip->length();
    double t = time_;
    if (clip->loop() && length > 0) {
        // With length 2, time 5 shows 1.0, while time 4 folds to 0 and is shown as 2.0. Time 0
        // itself stays the first frame.
        t = std::fmod(t, length);
        // Standing exactly on a cycle end after at least one cycle shows the last frame.
        if (t < kTimeSlack && time_ > kTimeSlack) t = length;
    } else {
        t = std::clamp(t, 0.0, length);
    }
    const auto& tracks = clip->tracks();
    for (size_t i = 0; i < tracks.size() && i < bindings_.size(); ++i) {
        GameObject* target = bindings_[i].Get();
        if (!target) continue;
        if (!AnimationClip::ApplyTrack(tracks[i], *target, static_cast<float>(t)))
            WarnOnce("prop:" + tracks[i].path + ":" + tracks[i].property,
                     "animation " + clip->name() + ": nothing on \"" + target->name() + "\" takes \"" +
                         tracks[i].property + "\"");
        if (clip != currentClip()) return;  // an active-flag track switched something that played
    }
}

void Animator::WarnOnce(const std::string& key, const std::string& text) {
    // Keys are kept for the animator's lifetime, also across controller changes, so a problem that
    // recurs every frame is logged once.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warning(text, gameObject());
}

void Animator::UpdateAll() {
    auto& live = Live();
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // The count is taken up front, so animators added at the end during the loop wait for the next
    // frame. Indexing, unlike iterators, survives the list growing, and a is not used after
    // Advance because an event may have destroyed it.
    size_t n = live.size();
    for (size_t i = 0; i < n && i < live.size(); ++i) {
        Animator* a = live[i];
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    }
    // Drop the slots of animators switched off meanwhile.
    LiveListCompact(live, &Animator::liveIndex_);
}

size_t Animator::LiveCount() { return LiveListCount(Live()); }

}  // namespace engine
