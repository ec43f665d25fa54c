#pragma once
// File helpers for everything the game reads and writes. Nothing here throws: failures
// return false or empty data and write one log line.
// Every write goes to a temporary file in the same folder, is flushed to disk and then
// renamed over the target, so a failed write leaves the old file as it was.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace Files {

// UTF-8 text without a byte-order mark; missing folders are created.
bool WriteText(const std::string& path, std::string_view text);
// The same without the log line: a failure's reason is handed back in why. For writers off the
// main thread, which must not use the log.
bool WriteText(const std::string& path, std::string_view text, std::string& why);
// The whole file with a leading UTF-8 byte-order mark removed. Empty on failure (logged).
std::string ReadText(const std::string& path);
// Same, telling a failed read from an empty file.
bool ReadText(const std::string& path, std::string& out);

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool WriteBytes(const std::string& path, const void* data, size_t size);
std::vector<uint8_t> ReadBytes(const std::string& path);
bool ReadBytes(const std::string& path, std::vector<uint8_t>& out);

// A file or folder exists at the path.
bool Exists(const std::string& path);
bool IsFile(const std::string& path);
// Removes a file. A missing file is not an error; a folder is not removed.
bool Delete(const std::string& path);
// Creates the folder and its parents; an existing folder is fine.
bool CreateFolder(const std::string& path);
// Names (not paths) of the files directly in the folder, sorted by name. A missing folder
// gives an empty list.
std::vector<std::string> ListFiles(const std::string& folder);
// Renames a file (same file system), replacing the target.
bool Move(const std::string& from, const std::string& to);

// Why the folder cannot take files, or "" when it can: it is created when missing, then a test
// file is created in it and removed again (permissions alone do not tell: another user, a
// read-only mount). The reason reads after "the folder": "is a file, not a folder", "cannot be
// created (...)", "cannot be written (...)".
std::string FolderProblem(const std::string& folder);

// A name the player typed that is safe to use as one file name: not empty after trimming,
// at most 100 characters, no '/', '\\', "..", or control characters.
bool IsSafeFileName(std::string_view name);

// Joins a folder and a relative path with one '/'.
std::string Join(std::string_view folder, std::string_view name);

// The persistent data folder (always ending in '/'). Chosen on first use: the folder set with
// SetDataDir (the --data-dir command line option), else TUMBLEWICK_DATA_DIR, else SDL's
// per-user preference path for Tumblewick. Created when missing, and checked when chosen (at
// boot): a folder that cannot take files is logged as an error saying that progress cannot be
// saved, and why (the log echoes errors to stderr).
const std::string& DataDir();
// The chosen data folder takes files; else DataFolderProblem() says why (a FolderProblem text).
bool DataFolderWritable();
const std::string& DataFolderProblem();
void SetDataDir(const std::string& folder);
// Forgets the chosen folder so the next DataDir() chooses again (tests).
void ResetDataDir();
// DataDir() joined with a relative path.
std::string DataPath(std::string_view relative);

}  // namespace Files
}  // namespace engine
