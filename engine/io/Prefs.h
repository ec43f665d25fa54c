#pragma once
// The preference store: int, float and string values by key, kept in "prefs.json" in the
// persistent data folder. The engine writes the file (atomically) at the end of any frame
// that changed something and at quit; game code never saves.
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    // A key holding another type reads as the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // Setting replaces whatever the key held, whatever its type. A NaN or infinite float is
    // refused with a log line.
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Engine side: writes the file if anything changed since the last write (end of every
    // frame). Returns false when the write failed: the changes stay pending and are tried
    // again after the next change, or at once with retryFailed (quit).
    static bool Flush(bool retryFailed = false);
    static bool HasUnsavedChanges();

    // Reads "<folder>/prefs.json" (the data folder when none was loaded before first use).
    // Unsaved changes of the previous folder are dropped. A file that cannot be read as a
    // preference file is moved aside to prefs.json.corrupt-<n> and the store starts empty.
    static void Load(const std::string& folder);
    // The same from text in the file's format, with no file read or moved: the store of
    // folder (where the next save goes) holds what the text holds. False, with the reason in
    // why, when the text is not a preference file; the store then starts empty.
    static bool LoadText(std::string_view text, const std::string& folder, std::string* why = nullptr);
    // Forgets everything in memory without writing; the next use loads from the data folder.
    static void Reset();
    // Full path of the file in use (loads first when needed).
    static std::string FilePath();

    static constexpr const char* kFileName = "prefs.json";
};

}  // namespace engine
