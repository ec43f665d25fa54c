/*
 * Reads tuning values from the remote configuration service and falls back to a built-in table
 * when the service has no usable value. Construction registers the table's defaults with the
 * service, and a later fetch activates the served values over them. Each read asks the service for
 * the key's text and converts it on the spot, so a newly activated value takes effect at the next
 * read. The readers are static and share only the constant table and the service, not the manager
 * object.
 */
#include "game/services/RemoteConfigMgr.h"
#include <cmath>
#include <optional>
#include "engine/core/Log.h"
#include "engine/serial/JsonValue.h"
#include "engine/serial/Number.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/RemoteConfig.h"

namespace Tumblewick {

namespace {

// A key missing from the table is logged, and the readers then return zero or an empty text.
const RemoteConfigEntry* EntryOf(RemoteConfigKey key) {
    auto it = RemoteConfigMgr::dictKeysFirebaseConfig.find(key);
    if (it != RemoteConfigMgr::dictKeysFirebaseConfig.end()) return &it->second;
    engine::Log::Error("Remote config: " + engine::ToString(key) + " has no key text");
    return nullptr;
}

// A whole number from text: an integer, or a decimal number without a fraction.
std::optional<int64_t> WholeNumber(const std::string& text) {
    // The integer parse comes first because a double holds whole numbers exactly only up to 2^53.
    // The second parse lets "3.0" through as 3, while "2.5" gives nothing.
    if (auto i = engine::ParseInt64(text)) return i;
    auto d = engine::ParseDouble(text);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!d || !std::isfinite(*d) || std::floor(*d) != *d || *d < -9223372036854775808.0 || *d >= 9223372036854775808.0)
        return std::nullopt;
    return static_cast<int64_t>(*d);
}

// Converts the default whatever type it is stored as: 60.0 becomes 60, a fraction would be cut
// toward zero, and a text that is no whole number, such as "single", gives 0.
int64_t DefaultInteger(const RemoteConfigEntry& e) {
    if (auto* i = std::get_if<int64_t>(&e.defaultValue)) return *i;
    if (auto* d = std::get_if<double>(&e.defaultValue)) return std::isfinite(*d) ? static_cast<int64_t>(*d) : 0;
    return WholeNumber(std::get<std::string>(e.defaultValue)).value_or(0);
}

double DefaultDouble(const RemoteConfigEntry& e) {
    if (auto* i = std::get_if<int64_t>(&e.defaultValue)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&e.defaultValue)) return *d;
    return engine::ParseDouble(std::get<std::string>(e.defaultValue)).value_or(0.0);
}

std::string DefaultText(const RemoteConfigEntry& e) {
    if (auto* i = std::get_if<int64_t>(&e.defaultValue)) return engine::FormatInt(*i);
    if (auto* d = std::get_if<double>(&e.defaultValue)) return engine::FormatDouble(*d);
    return std::get<std::string>(e.defaultValue);
}

// The value the service holds for the key, as text; nothing when it holds none (the service
// was restarted after the defaults were registered).
std::optional<std::string> ServedText(const RemoteConfigEntry& e) {
    // The HasKey test keeps an absent key apart from one that is served as an empty text.
    if (!engine::RemoteConfig::HasKey(e.key)) return std::nullopt;
    return engine::RemoteConfig::GetString(e.key);
}

void WarnNotConverted(RemoteConfigKey key, const std::string& text, const char* as) {
    engine::Log::Warning("Remote config: " + engine::ToString(key) + " = \"" + text + "\" is not " + as +
                         "; using the built-in value");
}

}  // namespace

RemoteConfigMgr::RemoteConfigMgr(GameMgr* owner) : gameMgr(owner) { SetDefaults(); }

const ModelConfigGameServer& RemoteConfigMgr::CurrentPlatformConfig() const {
    // Every platform that is not an iPhone gets the Android record.
    return engine::PlatformServices::IsIPhone() ? Ios_config : Android_config;
}

void RemoteConfigMgr::SetDefaults() {
    Ios_config = ModelConfigGameServer::BuiltIn();
    Android_config = ModelConfigGameServer::BuiltIn();
    engine::JsonValue defaults = engine::JsonValue::MakeObject();
    for (const auto& [key, entry] : dictKeysFirebaseConfig) {
        // Each default is registered in its own type. The readers go through text, so it makes no
        // difference to them whether the service writes 60.0 as "60" or "60.0".
        if (auto* i = std::get_if<int64_t>(&entry.defaultValue)) defaults.Set(entry.key, engine::JsonValue::MakeInt(*i));
        else if (auto* d = std::get_if<double>(&entry.defaultValue)) defaults.Set(entry.key, engine::JsonValue::MakeDouble(*d));
        else defaults.Set(entry.key, engine::JsonValue::MakeString(std::get<std::string>(entry.defaultValue)));
    }
    engine::RemoteConfig::SetDefaults(defaults);
}

void RemoteConfigMgr::Fetch() {
    // The service has no cache to expire: every fetch asks for the served values. The
    // completion runs on the main thread, on a later frame.
    engine::RemoteConfig::Fetch([](bool success) {
        // The completion captures nothing and calls only static functions, so it does not depend
        // on the manager still existing when it runs.
        if (!success) {
            engine::Log::Info("Remote config: the fetch did not succeed; the values in use stay");
            return;
        }
        // Activation must come before the read in the log line, which would otherwise report the
        // value from before the fetch.
        engine::RemoteConfig::Activate();
        engine::Log::Info("Remote config: activated, InterDelay = " +
                          engine::FormatDouble(ReadDouble(RemoteConfigKey::InterDelay)));
    });
}

int64_t RemoteConfigMgr::ReadInteger(RemoteConfigKey key, int64_t min, int64_t max) {
    const RemoteConfigEntry* e = EntryOf(key);
    if (!e) return 0;
    const int64_t builtIn = DefaultInteger(*e);
    // The built-in value must fit the range as well, otherwise the fallback is 0. For a 32-bit
    // read of RateLimit, a served "3000000000" exceeds 2147483647, so the result is the built-in
    // 3.
    const int64_t fallback = builtIn < min || builtIn > max ? 0 : builtIn;
    auto text = ServedText(*e);
    if (!text) return fallback;
    auto v = WholeNumber(*text);
    if (v && *v >= min && *v <= max) return *v;
    // If v holds a number here, the text was converted but lies outside the range; if it is empty,
    // the conversion itself failed.
    WarnNotConverted(key, *text, v ? "within the range asked for" : "a whole number");
    return fallback;
}

double RemoteConfigMgr::ReadDouble(RemoteConfigKey key) {
    const RemoteConfigEntry* e = EntryOf(key);
    if (!e) return 0;
    auto text = ServedText(*e);
    if (!text) return DefaultDouble(*e);
    auto v = engine::ParseDouble(*text);
    // Infinity and NaN are refused even if they parse, so a served value cannot bring them into
    // the callers' arithmetic.
    if (v && std::isfinite(*v)) return *v;
    WarnNotConverted(key, *text, "a number");
    return DefaultDouble(*e);
}

std::string RemoteConfigMgr::ReadText(RemoteConfigKey key) {
    const RemoteConfigEntry* e = EntryOf(key);
    if (!e) return {};
    auto text = ServedText(*e);
    // Any served text is returned as it is, even an empty one; the default is used only when the
    // service holds no value for the key.
    return text ? *text : DefaultText(*e);
}

}  // namespace Tumblewick
