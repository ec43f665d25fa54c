/*
 * Serves configuration values from an active set laid over a set of defaults, while a third set
 * waits to be activated. Fetch and ReadFetched fill the waiting set, and the getters see nothing
 * of it until Activate puts it in use as a whole. Each typed getter finds its value through Lookup
 * and converts it, giving the caller's defaultValue when the key is absent or the value does not
 * fit. Reset clears the three sets and may refill the defaults from a file in the resource folder.
 */
#include "engine/services/RemoteConfig.h"
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/serial/JsonValue.h"
#include "engine/serial/Number.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/ServiceCalls.h"
#include "engine/services/ServiceSettings.h"

namespace engine {

namespace {

constexpr const char* kWho = "Remote config";

using ValueMap = std::map<std::string, JsonValue, std::less<>>;

struct RemoteConfigState {
    std::string dataDir;
    ValueMap defaults;
    ValueMap active;
    // Optional, so that "nothing fetched" differs from "fetched an empty object". Activating an
    // empty set is valid and leaves only the defaults showing.
    std::optional<ValueMap> fetched;
    // Bumped by Reset, so a fetch posted before a restart never lands in the next run.
    uint64_t generation = 0;
};

RemoteConfigState& S() {
    static RemoteConfigState s;
    return s;
}

// Merges into the map: {"a":1,"b":2} followed by {"b":3} leaves a at 1 and b at 3. Keys and items
// are parallel lists, and the loop stops at the shorter one.
void Put(ValueMap& map, const JsonValue& object) {
    const auto& keys = object.Keys();
    const auto& items = object.Items();
    for (size_t i = 0; i < keys.size() && i < items.size(); ++i) map.insert_or_assign(keys[i], items[i]);
}

// An active key hides the default of the same name even when its value is null or of a kind the
// getter cannot use; the getter then gives the caller's defaultValue, not the stored default. The
// pointer leads into the map, so use it before the sets change.
const JsonValue* Lookup(std::string_view key) {
    auto& s = S();
    if (auto it = s.active.find(key); it != s.active.end()) return &it->second;
    if (auto it = s.defaults.find(key); it != s.defaults.end()) return &it->second;
    return nullptr;
}

// The number a value holds, as a number or as number text.
std::optional<double> NumberOf(const JsonValue& v) {
    if (v.IsNumber() || v.IsString()) return ParseDouble(v.Text());
    return std::nullopt;
}

// The values of the server's text, or nothing (logged, naming source).
std::optional<ValueMap> ReadServerText(std::string_view text, const std::string& source) {
    std::string error;
    auto doc = JsonValue::Parse(text, &error);
    if (!doc) {
        Log::Warning("Remote config: \"" + source + "\" could not be read (" + error + "); keeping the values in use");
        return std::nullopt;
    }
    if (!doc->IsObject()) {
        Log::Warning("Remote config: \"" + source + "\" should hold an object, found " + JsonValue::KindName(doc->kind()) +
                     "; keeping the values in use");
        return std::nullopt;
    }
    // A fresh map, so the result holds this text's keys alone and nothing from an earlier fetch.
    ValueMap values;
    Put(values, *doc);
    return values;
}

// Reads the local file standing for the server. Returns the values, or nothing (logged).
std::optional<ValueMap> ReadServerFile() {
    if (!PlatformServices::IsNetworkReachable()) {
        Log::Info("Remote config: fetch failed, the network is not reachable; keeping the values in use");
        return std::nullopt;
    }
    std::string path = RemoteConfig::FilePath();
    if (!Files::IsFile(path)) {
        Log::Info("Remote config: fetch failed, there is no " + std::string(RemoteConfig::kFileName) +
                  "; keeping the values in use");
        return std::nullopt;
    }
    std::string text;
    if (!Files::ReadText(path, text)) return std::nullopt;  // logged by Files
    return ReadServerText(text, path);
}

}  // namespace

// Adds to the defaults already set, replacing those with the same key; a value that is not an
// object changes nothing.
bool RemoteConfig::SetDefaults(const JsonValue& object) {
    if (!object.IsObject()) {
        Log::Warning(std::string("Remote config: defaults must be an object, found ") + JsonValue::KindName(object.kind()));
        return false;
    }
    Put(S().defaults, object);
    return true;
}

void RemoteConfig::SetDefault(std::string_view key, bool value) {
    S().defaults.insert_or_assign(std::string(key), JsonValue::MakeBool(value));
}

void RemoteConfig::SetDefault(std::string_view key, int value) {
    S().defaults.insert_or_assign(std::string(key), JsonValue::MakeInt(value));
}

void RemoteConfig::SetDefault(std::string_view key, float value) {
    // A refused value leaves any earlier default for the key in place.
    if (!std::isfinite(value)) {
        Log::Warning("Remote config: the default of \"" + std::string(key) + "\" is not a finite number; ignored");
        return;
    }
    S().defaults.insert_or_assign(std::string(key), JsonValue::MakeFloat(value));
}

void RemoteConfig::SetDefault(std::string_view key, std::string_view value) {
    S().defaults.insert_or_assign(std::string(key), JsonValue::MakeString(std::string(value)));
}

void RemoteConfig::Fetch(std::function<void(bool success)> callback) {
    uint64_t generation = S().generation;
    ServiceCalls::Post(kWho, [generation, callback = std::move(callback)] {
        // A fetch posted before a Reset ends here, and its callback is not called.
        if (generation != S().generation) return;
        // Reachability and the file are looked at now, when the posted call runs, not when Fetch
        // was called.
        auto values = ReadServerFile();
        bool ok = values.has_value();
        if (ok) {
            Log::Info("Remote config: fetched " + std::to_string(values->size()) + " values");
            // Replaces a set still waiting from an earlier fetch. A failed fetch leaves that set
            // alone, so Activate can still use it.
            S().fetched = std::move(*values);
        }
        if (callback) ServiceCalls::Guard(kWho, "a fetch callback", [&] { callback(ok); });
    });
}

// Does its work at once from text the caller already has, with no reachability check and no
// callback. Like Fetch, it only fills the waiting set.
bool RemoteConfig::ReadFetched(std::string_view text, const std::string& sourceName) {
    auto values = ReadServerText(text, sourceName);
    if (!values) return false;
    S().fetched = std::move(*values);
    return true;
}

bool RemoteConfig::Activate() {
    auto& s = S();
    if (!s.fetched) return false;
    // Replaces instead of merging: if active holds "speed" and the fetched set has only "lives",
    // "speed" goes back to its default.
    s.active = std::move(*s.fetched);
    // Moving the map out leaves the optional engaged; without this, a second Activate would put
    // the moved-from map in use.
    s.fetched.reset();
    return true;
}

bool RemoteConfig::GetBool(std::string_view key, bool defaultValue) {
    const JsonValue* v = Lookup(key);
    if (!v) return defaultValue;
    if (v->IsBool()) return v->BoolValue();
    // Only bools and text that ParseBool accepts convert; a number such as 1 gives defaultValue.
    if (v->IsString()) {
        if (auto b = ParseBool(v->Text())) return *b;
    }
    return defaultValue;
}

static int GetIntOf(const JsonValue& v, int defaultValue) {
    auto d = NumberOf(v);
    // Takes whole numbers only: 3 gives 3, while 3.5 and 1e10 give defaultValue. The range is
    // tested before the cast, because converting a double that does not fit an int is undefined.
    // NaN fails the floor comparison and infinity fails the range.
    if (!d || std::floor(*d) != *d || *d < static_cast<double>(std::numeric_limits<int>::min()) ||
        *d > static_cast<double>(std::numeric_limits<int>::max()))
        return defaultValue;
    return static_cast<int>(*d);
}

int RemoteConfig::GetInt(std::string_view key, int defaultValue) {
    const JsonValue* v = Lookup(key);
    return v ? GetIntOf(*v, defaultValue) : defaultValue;
}

float RemoteConfig::GetFloat(std::string_view key, float defaultValue) {
    const JsonValue* v = Lookup(key);
    if (!v || !(v->IsNumber() || v->IsString())) return defaultValue;
    // Works from the value's text, so 1.5 and "1.5" are read the same way.
    auto f = ParseFloat(v->Text());
    return f ? *f : defaultValue;
}

std::string RemoteConfig::GetString(std::string_view key, std::string_view defaultValue) {
    const JsonValue* v = Lookup(key);
    if (!v) return std::string(defaultValue);
    switch (v->kind()) {
        case JsonValue::Kind::String:
        case JsonValue::Kind::Number: return v->Text();
        case JsonValue::Kind::Bool: return v->BoolValue() ? "true" : "false";
        case JsonValue::Kind::Array:
        // Lists and objects come back as JSON text, which the caller can parse again.
        case JsonValue::Kind::Object: return v->Dump();
        // Null counts as no value here, although HasKey still answers true for the key.
        case JsonValue::Kind::Null: break;
    }
    return std::string(defaultValue);
}

bool RemoteConfig::HasKey(std::string_view key) { return Lookup(key) != nullptr; }

std::string RemoteConfig::FilePath() {
    return Files::Join(S().dataDir.empty() ? Files::DataDir() : S().dataDir, kFileName);
}

void RemoteConfig::Reset(const ServiceSettings& settings, const std::string& resourceDir, const std::string& dataDir) {
    auto& s = S();
    // Carried across the wipe below; starting again from 0 could let a fetch from an earlier run
    // match the new one.
    uint64_t generation = s.generation + 1;
    s = RemoteConfigState{};
    s.generation = generation;
    s.dataDir = dataDir;
    // Running without a defaults file is allowed: the sets stay empty and nothing is logged.
    if (settings.remoteConfigDefaults.empty() || resourceDir.empty()) return;
    std::string path = Files::Join(resourceDir, settings.remoteConfigDefaults);
    if (!Files::IsFile(path)) return;
    std::string text;
    if (!Files::ReadText(path, text)) return;
    std::string error;
    auto doc = JsonValue::Parse(text, &error);
    if (!doc) {
        Log::Warning("Remote config: the defaults file \"" + path + "\" could not be read (" + error + ")");
        return;
    }
    // Writes into the state replaced above, so it has to come after the wipe. It logs by itself
    // when the document is not an object.
    SetDefaults(*doc);
}

}  // namespace engine
