#pragma once
// Plays the states of an AnimatorController on its object: samples the current clip onto the
// object and the descendants its tracks name, fires the clip's events and follows the
// transitions. Animators advance in the frame's animation phase, after routines.
//
// Timing rules:
// - Each frame the state's clip time advances by the frame delta x speed x the state's speed
//   (scaled delta by default, unscaled delta in UnscaledTime mode). While that comes to 0
//   (speed 0, or time scale 0 on scaled time) nothing fires, no transition is taken and the
//   pose is not rewritten.
// - An event fires when its time falls inside this frame's advance (t0, t1]; right after a
//   state is entered at time 0 the advance is [0, t1], so an event at 0 fires too.
//   Play(state, 1) shows the last frame and fires nothing. Looping clips fire their events on
//   every cycle, however many cycles one frame covers.
// - An end-of-clip transition fires when the clip time reaches the end of the clip (the end
//   of the current cycle for a looping clip); the rest of the frame's advance goes on in the
//   next state. Bool transitions are checked before advancing and after every switch.
// - Event methods (see AnimationEvents) run inside the advance; if one of them calls Play,
//   disables the animator or deactivates its object, the rest of the advance is dropped.
// - Disabling the component pauses it where it is. Deactivating the object resets it: when
//   it is active again it starts over in the default state with the parameters at their
//   defaults, unless Play was called while it was inactive.
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/render/AnimatorController.h"
#include "engine/resources/FieldCodecs.h"
#include "engine/serial/Enum.h"
#include "engine/serial/Fields.h"

namespace engine {

TW_ENUM(AnimatorUpdateMode, Normal, UnscaledTime)

class Animator : public Component {
public:
    Animator();
    ~Animator() override;
    const char* TypeName() const override { return "Animator"; }

    // Template fields: "controller" (resource path of a "*.controller.json"), "speed" and
    // "updateMode" ("Normal" or "UnscaledTime").
    static void DescribeFields(FieldBuilder<Animator>& f);

    // Overall playback speed; 0 pauses. Negative or non-finite values count as 0.
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Replaces the controller and enters its default state with default parameters.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // Loads the controller by resource path; false (logged) when it cannot be loaded.
    bool SetController(const std::string& path);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Enters the state at once at normalizedTime (0 = start, 1 = end; values past 1 wrap for
    // looping clips and clamp otherwise) and poses the object there. False (logged) when
    // there is no controller or no such state.
    bool Play(const std::string& stateName, float normalizedTime = 0.0f);
    // Layer 0 is the only layer (-1 means the same).
    bool Play(const std::string& stateName, int layer, float normalizedTime);

    // Unknown names are logged once and ignored (GetBool gives false).
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    // The current state's name ("" when there is none), and whether it is the named one.
    const std::string& currentStateName() const;
    bool IsInState(const std::string& name) const { return !currentStateName().empty() && currentStateName() == name; }
    // Clip time / clip length; counts whole cycles for looping clips (1.5 = halfway through
    // the second cycle). 1 for an empty state.
    float normalizedTime() const;
    // Clip time in seconds since the state was entered (not wrapped).
    double stateTime() const { return time_; }
    const AnimationClip* currentClip() const;

    // Advances by deltaSeconds of frame time (before speed): what the animation phase does
    // each frame with the scaled or unscaled delta.
    void Advance(float deltaSeconds);
    // Poses the object at the current state time (no events).
    void Sample();

    // --- engine side ---
    // Advances every live animator in the order they were enabled.
    static void UpdateAll();
    static size_t LiveCount();

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Enter(int state, double clipTime, bool fromStart);
    void ResetToDefault();
    bool TakeBoolTransition();
    int FindEndTransition() const;
    bool ConditionHolds(const AnimatorTransition& t) const;
    // False when the advance was cut short (Play, disabled, deactivated).
    bool FireEvents(const AnimationClip& clip, double t0, double t1, bool includeStart, bool excludeEnd);
    void Bind();
    void WarnOnce(const std::string& key, const std::string& text);

    std::shared_ptr<const AnimatorController> controller_;
    int state_ = -1;
    double time_ = 0;
    bool fromStart_ = false;
    bool resetOnEnable_ = false;
    uint64_t playSerial_ = 0;
    std::vector<bool> params_;
    const AnimationClip* boundClip_ = nullptr;
    std::vector<Ref<GameObject>> bindings_;
    std::vector<std::string> warned_;
    int liveIndex_ = -1;
};

}  // namespace engine
