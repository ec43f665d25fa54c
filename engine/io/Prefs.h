#pragma once
// The preference store: int, float and string values by key, kept in "prefs.json" in the
// persistent data folder; game code never saves. The values live in memory. At the end of any
// frame that changed something the engine asks a writer thread for the file and goes on; the
// writer writes the values as they stand when it gets to them, atomically (temporary file,
// sync, rename, folder sync), so the file on disk is always a whole one, as the store stood at
// some change. A change after a quiet spell is written at once; a stream of changes (one every
// frame) is written every 200 ms, together. Pause, going to the background, quit and shutdown
// flush: they wait until the file holds every change. Call it from the main thread only.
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

    // Engine side, at the end of every frame: asks the writer for the file when anything
    // changed since the last ask, and returns at once. Logs a failed write the writer
    // reported.
    static void EndOfFrame();
    // Asks for what changed and blocks until it is written (pause, background, quit,
    // shutdown). Returns false when the write failed: the changes stay pending and are tried
    // again after the next change, or at once with retryFailed (quit).
    static bool Flush(bool retryFailed = false);
    // Blocks until the writer has written what it was asked for, asking for nothing new.
    // False when that write failed.
    static bool WaitForWriter();
    // Changes that are not on disk yet: not asked for, being written, or their write failed.
    static bool HasUnsavedChanges();

    // Reads "<folder>/prefs.json" (the data folder when none was loaded before first use).
    // Changes of the previous folder not yet asked for are dropped. A file that
    // cannot be read as a preference file is moved aside to prefs.json.corrupt-<n> and the
    // store starts empty. A readable file holding values the store cannot take (numbers out
    // of range, lists, true/false) is copied to prefs.json.corrupt-<n> as it is before those
    // values are left out; the store keeps the rest.
    static void Load(const std::string& folder);
    // The same from text in the file's format, with no file read, copied or moved: the store
    // of folder (where the next save goes) holds what the text holds. False, with the reason in
    // why, when the text is not a preference file; the store then starts empty.
    static bool LoadText(std::string_view text, const std::string& folder, std::string* why = nullptr);
    // Forgets everything in memory without writing (a write already asked for finishes);
    // the next use loads from the data folder.
    static void Reset();
    // Full path of the file in use (loads first when needed).
    static std::string FilePath();

    static constexpr const char* kFileName = "prefs.json";
};

}  // namespace engine
