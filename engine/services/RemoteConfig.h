#pragma once
// Remote configuration without a server: the game's built-in defaults, optionally overlaid
// by "remote_config.json" in the data folder, which stands for the server's values.
//
//   RemoteConfig::SetDefaults(defaults);              // a JSON object, key -> value
//   RemoteConfig::Fetch([](bool ok) { if (ok) RemoteConfig::Activate(); });
//   int every = RemoteConfig::GetInt("interstitialEvery", 3);
//
// Fetch completes on a later frame on the main thread. It succeeds only when the network is
// reachable and the file exists and holds a JSON object; otherwise the callback gets false
// (a corrupt file also writes a log line) and the values in use stay as they were. Fetched
// values take effect at Activate.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class JsonValue;
class ServiceSettings;

class RemoteConfig {
public:
    // Adds or replaces defaults from a JSON object (key -> bool, number, string; objects and
    // arrays read back as their JSON text through GetString). Returns false for a non-object.
    static bool SetDefaults(const JsonValue& object);
    static void SetDefault(std::string_view key, bool value);
    static void SetDefault(std::string_view key, int value);
    static void SetDefault(std::string_view key, float value);
    static void SetDefault(std::string_view key, std::string_view value);
    static void SetDefault(std::string_view key, const char* value) { SetDefault(key, std::string_view(value ? value : "")); }

    static void Fetch(std::function<void(bool success)> callback);
    // What a fetch does with the file's text, at once and without the file: true when the
    // text holds a JSON object, whose values Activate then puts in use; false (with a log line
    // naming sourceName) otherwise, and the fetched values stay as they were.
    static bool ReadFetched(std::string_view text, const std::string& sourceName);
    // Makes the last successful fetch's values the ones in use. Returns false when there was
    // nothing new to activate.
    static bool Activate();

    // The activated value, else the built-in default, else defaultValue. A value of another
    // type reads as defaultValue, except that text holding a number or true/false converts.
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);

    static std::string FilePath();

    // Engine side: forgets everything, then loads the settings' defaults file when present.
    static void Reset(const ServiceSettings& settings, const std::string& resourceDir, const std::string& dataDir);

    static constexpr const char* kFileName = "remote_config.json";
};

}  // namespace engine
