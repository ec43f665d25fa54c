#pragma once
// The state machine an Animator runs, read from our own "*.controller.json" files:
//
//   {
//     "defaultState": "Idle",                       // default: the first state
//     "parameters": { "attacking": false },          // bool parameters and their start values
//     "states": [
//       { "name": "Idle",   "clip": "Animations/Bow/Idle" },
//       { "name": "Attack", "clip": "Animations/Bow/Attack", "speed": 1.5 },
//       { "name": "Empty" }                          // no clip: holds, length 0
//     ],
//     "transitions": [
//       { "from": "Idle",   "to": "Attack", "bool": "attacking", "value": true },
//       { "from": "Attack", "to": "Idle",   "atEnd": true }
//     ]
//   }
//
// A transition fires at the end of the current clip ("atEnd"), when a bool parameter has the
// given value ("bool"/"value", value defaulting to true), or at the end once the bool holds
// (both). Transitions switch at once, with no blending, and are tried in file order. Clips are
// resource paths of "*.anim.json" files.
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "engine/render/AnimationClip.h"

namespace engine {

struct AnimatorState {
    std::string name;
    std::string clipPath;
    std::shared_ptr<const AnimationClip> clip;  // null: an empty state
    float speed = 1.0f;
};

struct AnimatorTransition {
    int from = -1;
    int to = -1;
    bool atEnd = false;
    int parameter = -1;  // index in parameters(), -1 = no bool condition
    bool value = true;
};

struct AnimatorParameter {
    std::string name;
    bool defaultValue = false;
};

class AnimatorController {
public:
    // Reads a controller and loads the clips its states name. Bad JSON, no states, duplicate
    // state names or a bad default state give null and a log line; a transition naming an
    // unknown state is logged and left out; a state whose clip cannot be loaded is kept empty.
    static std::shared_ptr<AnimatorController> Parse(std::string_view json, const std::string& sourceName);
    // "<path>.controller.json" under the resource folder, through Resources: loaded once and
    // kept for the run. Null with a log line when missing or bad.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);
    // Registers the "animator controller" loader (".controller.json") with Resources.
    static void RegisterLoader();

    const std::string& name() const { return name_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    int defaultState() const { return defaultState_; }
    // Index of the state or parameter with that exact name, -1 when there is none.
    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;

    // Building in code (tests, tools).
    int AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    int AddParameter(std::string name, bool defaultValue = false);
    void AddTransition(AnimatorTransition t);
    void SetDefaultState(int index);

private:
    std::string name_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<AnimatorParameter> parameters_;
    int defaultState_ = 0;
};

}  // namespace engine
