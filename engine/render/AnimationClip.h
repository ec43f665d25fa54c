#pragma once
// Keyframed animation clips, read from our own "*.anim.json" files:
//
//   {
//     "length": 1.0,                 // seconds (default: the last key or event time)
//     "loop": false,
//     "tracks": [
//       { "path": "Bow/String", "property": "position",
//         "keys": [ { "time": 0, "value": [0, 0] }, { "time": 0.5, "value": [0.1, 0] } ] },
//       { "property": "rotation", "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 90 } ] },
//       { "property": "scale.y", "keys": [ { "time": 0, "value": 1 } ] },
//       { "property": "color", "keys": [ { "time": 0, "value": "#ffffff" }, { "time": 1, "value": [1, 1, 1, 0] } ] },
//       { "property": "alpha", "keys": [ ... ] },
//       { "property": "sprite", "keys": [ { "time": 0, "value": "Weapons/Bow/Bow_0" } ] },
//       { "property": "active", "keys": [ { "time": 0, "value": true } ] },
//       { "path": "Panel", "property": "anchoredPosition", "keys": [ ... ] }
//     ],
//     "events": [ { "time": 0.5, "name": "SpawnArrow" } ]
//   }
//
// "path" names a descendant by direct-child steps ("" or missing = the animated object).
// Numbers, vectors and colours are interpolated linearly between keys; two keys at the same
// time make a jump. Sprites and the active flag hold the last key at or before the time.
// Before the first key a track holds the first value, after the last key the last value.
// A ".x"/".y"/".z"/".w" (or ".r"/".g"/".b"/".a") suffix animates one component only.
// Property names other than the built-in ones ("position", "rotation", "scale", "color",
// "alpha", "sprite", "active") are looked up in AnimationProperties, where other modules (the
// UI toolkit's "anchoredPosition") register them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "engine/serial/Enum.h"

namespace engine {

class GameObject;
class Sprite;

TW_ENUM(AnimationTrackKind, Number, Sprite, Active)

struct AnimationKey {
    float time = 0;
    float value[4] = {0, 0, 0, 0};
    std::string text;   // sprite keys: the sprite's resource path
    bool flag = false;  // active-flag keys
    // Sprite keys: the sprite, loaded on first use.
    mutable std::shared_ptr<Sprite> sprite;
    mutable bool spriteLoaded = false;
};

struct AnimationTrack {
    std::string path;      // descendant path, "" = the animated object
    std::string property;  // without the component suffix: "position", "anchoredPosition", ...
    int component = -1;    // -1 = the whole value; 0-3 = only that component
    int size = 1;          // floats per key (1 with a component suffix)
    AnimationTrackKind kind = AnimationTrackKind::Number;
    std::vector<AnimationKey> keys;  // sorted by time

    // Number tracks: the interpolated value at time t (size floats).
    void Evaluate(float t, float* out) const;
    // The last key at or before t (the first key before it). Null when there are no keys.
    const AnimationKey* KeyAt(float t) const;
};

struct AnimationEvent {
    float time = 0;
    std::string name;
};

class AnimationClip {
public:
    // Reads a clip from JSON text. sourceName names the file in log lines. Bad JSON, a root
    // that is not an object or a bad length gives null and a log line; a malformed track, key
    // or event is logged and left out, and the rest of the clip still loads.
    static std::shared_ptr<AnimationClip> Parse(std::string_view json, const std::string& sourceName);
    // "<path>.anim.json" under the resource folder (the extension may also be given), through
    // Resources: loaded once and kept for the run. Null with a log line when missing or bad.
    static std::shared_ptr<const AnimationClip> Load(const std::string& path);
    // Registers the "animation" loader (".anim.json") with Resources.
    static void RegisterLoader();

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    float length() const { return length_; }
    void SetLength(float seconds);
    bool loop() const { return loop_; }
    void SetLoop(bool on) { loop_ = on; }
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; }
    // Keeps the keys and events sorted by time.
    void AddTrack(AnimationTrack track);
    void AddEvent(float time, std::string name);

    // Poses root and the descendants the tracks name at time t (clamped to [0, length]).
    // Fires no events. The animator does the same through cached bindings each frame.
    void SampleOn(GameObject& root, float t) const;
    // Writes one track's value at time t onto its target object. False when nothing on the
    // object takes the property.
    static bool ApplyTrack(const AnimationTrack& track, GameObject& target, float t);

private:
    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
