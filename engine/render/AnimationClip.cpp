/*
 * Turns JSON text into clips and poses objects from them. Parse reads the root fields and hands
 * each track to ParseTrack, which settles the track's kind, component and float count before it
 * checks the keys. When a clip is sampled, the track's path picks the target, a binary search
 * finds the keys around the time, and ApplyTrack writes the result to the object, through
 * AnimationProperties for numbers and sprites. The searches need keys sorted by time, so both ways
 * of adding a track sort them. Sprite keys also cache their loaded sprite, even though the clip is
 * const while sampling.
 */
#include "engine/render/AnimationClip.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/io/Files.h"
#include "engine/render/AnimationProperties.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/serial/JsonValue.h"
#include "engine/serial/Number.h"

namespace engine {
namespace {

// Writes out only on success, so a caller's default survives a failed read.
bool ReadNumber(const JsonValue& v, float& out) {
    if (!v.IsNumber()) return false;
    auto f = ParseFloat(v.Text());
    if (!f) return false;
    out = *f;
    return true;
}

// Splits "position.x" into ("position", 0). A name without a known suffix keeps component -1.
void SplitProperty(const std::string& full, std::string& base, int& component) {
    base = full;
    component = -1;
    // For "scale.y" the dot is at 5 and the size is 7, so exactly one character follows; it
    // matches row 1 and gives ("scale", 1). "position.xy" fails the length test and ".x" has
    // nothing before the dot, so both stay whole.
    size_t dot = full.rfind('.');
    if (dot == std::string::npos || dot + 2 != full.size() || dot == 0) return;
    // The row index is the component number: 'y' and 'g' both mean 1.
    static const char* kSuffixes[] = {"xr", "yg", "zb", "wa"};
    char c = full[dot + 1];
    for (int i = 0; i < 4; ++i) {
        if (c == kSuffixes[i][0] || c == kSuffixes[i][1]) {
            base = full.substr(0, dot);
            component = i;
            return;
        }
    }
}

// Answers without asking the registry. The names and sizes must agree with the built-in entries in
// AnimationProperties; 0 sends ParseTrack there for the size.
int BuiltInSize(const std::string& name) {
    if (name == "position" || name == "scale") return 2;
    if (name == "rotation" || name == "alpha") return 1;
    if (name == "color") return 4;
    return 0;
}

// A number value: a number, an array of 1-4 numbers or a "#rrggbb[aa]" colour.
bool ReadValue(const JsonValue& v, float* out, int& count, std::string& error) {
    if (v.IsNumber()) {
        if (!ReadNumber(v, out[0])) {
            error = "a number that does not fit a float";
            return false;
        }
        count = 1;
        return true;
    }
    if (v.IsArray()) {
        // out has room for four floats, so this check also bounds the loop below.
        if (v.size() < 1 || v.size() > 4) {
            error = "an array of 1 to 4 numbers was expected";
            return false;
        }
        for (size_t i = 0; i < v.size(); ++i) {
            if (!ReadNumber(v.Items()[i], out[i])) {
                error = "an array of numbers was expected";
                return false;
            }
        }
        count = static_cast<int>(v.size());
        return true;
    }
    if (v.IsString()) {
        Color c;
        if (!Color::FromHex(v.Text().c_str(), c)) {
            error = "bad colour text \"" + v.Text() + "\"";
            return false;
        }
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = c.a;
        // Colour text counts as four numbers with or without alpha digits, so it satisfies a
        // "color" track's size either way.
        count = 4;
        return true;
    }
    error = "a number, an array of numbers or a colour was expected";
    return false;
}

// On false the track may be half filled and the caller must drop it. One bad key is enough for
// that: the whole track goes, not just the key.
bool ParseTrack(const JsonValue& t, AnimationTrack& track, std::string& error) {
    if (!t.IsObject()) {
        error = "a track must be an object";
        return false;
    }
    const JsonValue* prop = t.Find("property");
    if (!prop || !prop->IsString() || prop->Text().empty()) {
        error = "a track needs a \"property\" name";
        return false;
    }
    if (const JsonValue* path = t.Find("path")) {
        if (!path->IsString()) {
            error = "\"path\" must be text";
            return false;
        }
        track.path = path->Text();
        while (!track.path.empty() && track.path.back() == '/') track.path.pop_back();
    }
    // Split before the kind is chosen, because the tests below compare the bare name. "sprite.x"
    // becomes "sprite" with component 0 and is then refused.
    SplitProperty(prop->Text(), track.property, track.component);
    if (track.property == "sprite" || track.property == "active") {
        if (track.component >= 0) {
            error = "\"" + prop->Text() + "\" has no components";
            return false;
        }
        track.kind = track.property == "sprite" ? AnimationTrackKind::Sprite : AnimationTrackKind::Active;
    } else if (!AnimationProperties::IsKnown(track.property)) {
        // Other modules register their properties when they start; a clip read before that
        // still keeps the track, and the animator skips it while nothing takes it.
        Log::Warning("animation property \"" + track.property + "\" is not registered (yet)");
    }
    const JsonValue* keys = t.Find("keys");
    if (!keys || !keys->IsArray() || keys->size() == 0) {
        error = "\"" + prop->Text() + "\" needs a non-empty \"keys\" array";
        return false;
    }
    // A suffix means one float per key; otherwise the built-in size applies, then the registered
    // one. It is still 0 for a property nobody has registered.
    int size = track.component >= 0 ? 1 : BuiltInSize(track.property);
    if (size == 0) size = AnimationProperties::SizeOf(track.property);
    for (size_t i = 0; i < keys->size(); ++i) {
        const JsonValue& k = keys->Items()[i];
        std::string where = "\"" + prop->Text() + "\" key " + std::to_string(i) + ": ";
        if (!k.IsObject()) {
            error = where + "must be an object";
            return false;
        }
        AnimationKey key;
        const JsonValue* time = k.Find("time");
        if (!time || !ReadNumber(*time, key.time) || key.time < 0) {
            error = where + "needs a \"time\" of 0 or more";
            return false;
        }
        const JsonValue* value = k.Find("value");
        if (!value) {
            error = where + "needs a \"value\"";
            return false;
        }
        if (track.kind == AnimationTrackKind::Sprite) {
            if (!value->IsString()) {
                error = where + "a sprite path was expected";
                return false;
            }
            key.text = value->Text();
        } else if (track.kind == AnimationTrackKind::Active) {
            if (!value->IsBool()) {
                error = where + "true or false was expected";
                return false;
            }
            key.flag = value->BoolValue();
        } else {
            int count = 0;
            std::string why;
            if (!ReadValue(*value, key.value, count, why)) {
                error = where + why;
                return false;
            }
            if (size == 0) size = count;  // an unregistered property: the first key decides
            if (track.component >= 0 && count != 1) {
                error = where + "one number was expected";
                return false;
            }
            // Too few numbers are an error, but extra ones are accepted and never read: a
            // "position" key of [1, 2, 3] is used as (1, 2), since the track's size stays 2.
            if (count < size) {
                // A colour given as three numbers is opaque: [1, 0, 0] becomes (1, 0, 0, 1).
                if (track.property == "color" && count == 3) {
                    key.value[3] = 1.0f;
                } else {
                    error = where + std::to_string(size) + " numbers were expected";
                    return false;
                }
            }
        }
        track.keys.push_back(std::move(key));
    }
    // Sprite and active tracks can arrive here with size 0, as their keys hold no numbers.
    track.size = std::max(size, 1);
    // The sort must be stable: two keys at the same time make a jump, and their order in the file
    // says which value is left and which is reached.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    return true;
}

}  // namespace

// out needs room for size floats. They are zeroed first, so a track without keys gives zeros
// rather than leftovers.
void AnimationTrack::Evaluate(float t, float* out) const {
    for (int i = 0; i < size; ++i) out[i] = 0;
    if (keys.empty()) return;
    // The first key after t; the one before it is where we are.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const AnimationKey& k) { return time < k.time; });
    if (next == keys.begin()) {
        for (int i = 0; i < size; ++i) out[i] = keys.front().value[i];
        return;
    }
    if (next == keys.end()) {
        for (int i = 0; i < size; ++i) out[i] = keys.back().value[i];
        return;
    }
    // The search guarantees a.time <= t < b.time here. With keys 10 at time 1 and 20 at time 3, t
    // = 1.5 gives u = 0.25 and the value 12.5. With two keys at 0.5, t = 0.5 lies past both, so
    // the second value already holds at that exact time.
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    float span = b.time - a.time;
    float u = span > 0 ? (t - a.time) / span : 1.0f;
    for (int i = 0; i < size; ++i) out[i] = Mathf::LerpUnclamped(a.value[i], b.value[i], u);
}

// Uses the same search as Evaluate but does not blend. The pointer leads into keys, so it lasts
// only until that vector changes.
const AnimationKey* AnimationTrack::KeyAt(float t) const {
    if (keys.empty()) return nullptr;
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const AnimationKey& k) { return time < k.time; });
    if (next == keys.begin()) return &keys.front();
    return &*(next - 1);
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view json, const std::string& sourceName) {
    std::string error;
    auto doc = JsonValue::Parse(json, &error);
    if (!doc) {
        Log::Error("animation clip " + sourceName + ": " + error);
        return nullptr;
    }
    if (!doc->IsObject()) {
        Log::Error("animation clip " + sourceName + ": the file must hold one JSON object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name_ = sourceName;
    // Tells a given length of 0 from a missing one: the first is kept, the second is replaced by
    // the last time found.
    bool hasLength = false;
    if (const JsonValue* len = doc->Find("length")) {
        float v = 0;
        if (!ReadNumber(*len, v) || v < 0) {
            Log::Error("animation clip " + sourceName + ": \"length\" must be a number of seconds, 0 or more");
            return nullptr;
        }
        clip->length_ = v;
        hasLength = true;
    }
    if (const JsonValue* loop = doc->Find("loop")) {
        if (!loop->IsBool()) {
            Log::Error("animation clip " + sourceName + ": \"loop\" must be true or false");
            return nullptr;
        }
        clip->loop_ = loop->BoolValue();
    }
    float lastTime = 0;
    if (const JsonValue* tracks = doc->Find("tracks")) {
        if (!tracks->IsArray()) {
            Log::Error("animation clip " + sourceName + ": \"tracks\" must be an array");
            return nullptr;
        }
        for (size_t i = 0; i < tracks->size(); ++i) {
            AnimationTrack track;
            std::string why;
            if (!ParseTrack(tracks->Items()[i], track, why)) {
                Log::Error("animation clip " + sourceName + ": track " + std::to_string(i) + " left out: " + why);
                continue;
            }
            // back() is valid and is the latest key, because ParseTrack accepts no empty key list
            // and sorts before it returns. Tracks left out above do not count towards the length.
            lastTime = std::max(lastTime, track.keys.back().time);
            clip->tracks_.push_back(std::move(track));
        }
    }
    if (const JsonValue* events = doc->Find("events")) {
        if (!events->IsArray()) {
            Log::Error("animation clip " + sourceName + ": \"events\" must be an array");
            return nullptr;
        }
        for (size_t i = 0; i < events->size(); ++i) {
            const JsonValue& e = events->Items()[i];
            const JsonValue* time = e.IsObject() ? e.Find("time") : nullptr;
            const JsonValue* name = e.IsObject() ? e.Find("name") : nullptr;
            float t = 0;
            if (!time || !ReadNumber(*time, t) || t < 0 || !name || !name->IsString() || name->Text().empty()) {
                Log::Error("animation clip " + sourceName + ": event " + std::to_string(i) +
                           " left out: it needs a \"time\" of 0 or more and a \"name\"");
                continue;
            }
            lastTime = std::max(lastTime, t);
            clip->AddEvent(t, name->Text());
        }
    }
    // With the last key at 1.0 and an event at 1.2, a missing length becomes 1.2. A given length
    // is never stretched, so only then can an event lie beyond the end; it is kept with a warning.
    if (!hasLength) clip->length_ = lastTime;
    for (auto& e : clip->events_)
        if (e.time > clip->length_)
            Log::Warning("animation clip " + sourceName + ": event \"" + e.name + "\" lies after the clip's end");
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& path) {
    return Resources::Load<AnimationClip>(path);
}

void AnimationClip::RegisterLoader() {
    Resources::RegisterLoader<AnimationClip>("animation", {".anim.json"}, [](const std::string& file, const std::string& path) {
        std::shared_ptr<AnimationClip> clip;
        std::string text;
        if (!Files::ReadText(file, text)) return clip;
        clip = Parse(text, path + ".anim.json");
        // Parse gets the name with its extension for the log lines, but the finished clip is known
        // by its resource path alone.
        if (clip) clip->name_ = path;
        return clip;
    });
}

namespace {
// Registers the loader during static initialisation; the comma expression only gives the constant
// a value.
[[maybe_unused]] const bool clipLoaderAtStart = (AnimationClip::RegisterLoader(), true);
}  // namespace

// A negative, infinite or NaN length is ignored and the old one stays. Keys and events are not
// moved or dropped when the clip gets shorter.
void AnimationClip::SetLength(float seconds) {
    if (std::isfinite(seconds) && seconds >= 0) length_ = seconds;
}

// Only the key order is put right here. Size, component and kind are taken as the caller set them,
// without ParseTrack's checks.
void AnimationClip::AddTrack(AnimationTrack track) {
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    tracks_.push_back(std::move(track));
}

void AnimationClip::AddEvent(float time, std::string name) {
    AnimationEvent e{time, std::move(name)};
    // Inserts behind events of the same time, so those keep the order in which they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const AnimationEvent& ev) { return t < ev.time; });
    events_.insert(at, std::move(e));
}

// True means the object could take the value, not that something changed: active and sprite tracks
// without keys also return true.
bool AnimationClip::ApplyTrack(const AnimationTrack& track, GameObject& target, float t) {
    switch (track.kind) {
        case AnimationTrackKind::Active: {
            const AnimationKey* k = track.KeyAt(t);
            if (k) target.SetActive(k->flag);
            return true;
        }
        case AnimationTrackKind::Sprite: {
            const AnimationKey* k = track.KeyAt(t);
            if (!k) return true;
            if (!k->spriteLoaded) {
                // Marked before the load, so a sprite that fails to load is not asked for again on
                // later samples; the empty pointer is then what gets written. The cache sits in
                // the key, so objects posed from the same clip share it.
                k->spriteLoaded = true;
                k->sprite = Resources::Load<Sprite>(k->text);
            }
            return AnimationProperties::WriteSprite(target, k->sprite);
        }
        case AnimationTrackKind::Number: {
            // Evaluate writes track.size floats here, so a size above 4 would overrun the array.
            // Parsed tracks keep within it, because the registry refuses larger sizes and
            // ReadValue refuses longer arrays.
            float v[4] = {0, 0, 0, 0};
            track.Evaluate(t, v);
            return AnimationProperties::Write(target, track.property, track.component, v, track.size);
        }
    }
    return false;
}

void AnimationClip::SampleOn(GameObject& root, float t) const {
    t = Mathf::Clamp(t, 0.0f, length_);
    // Tracks are applied in list order, so of two that write the same property of one object the
    // later one wins. A track whose path finds no object is skipped silently, and the path is
    // looked up again on each call.
    for (const auto& track : tracks_) {
        GameObject* target = track.path.empty() ? &root : root.FindPath(track.path);
        if (target) ApplyTrack(track, *target, t);
    }
}

}  // namespace engine
