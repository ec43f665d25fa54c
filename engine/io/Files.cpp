/*
 * Reads and writes whole files, and finds the folder where the game's data lives. Writes funnel
 * into WriteAtomic and reads into ReadAll; a failure returns false and is logged, or is handed
 * back as text to callers that pass a string for it. The text functions drop a leading byte-order
 * mark, while the byte functions leave content unchanged. The data folder is chosen on the first
 * DataDir() call and kept in DirState() until SetDataDir or ResetDataDir clears it; DataPath
 * builds on that choice.
 */
#include "engine/io/Files.h"
#include "engine/core/Log.h"
#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace Files {
namespace {

// ListFiles skips names containing this marker, so every temporary name must carry it or leftovers
// would be listed as game files.
constexpr std::string_view kTempMarker = ".tw-tmp-";

std::string ErrnoText(int err) { return std::strerror(err); }

// The casts matter: where char is signed, the byte 0xEF reads as a negative number and would not
// compare equal.
bool StartsWithBom(std::string_view text) {
    return text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
           static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF;
}

void Fail(std::string_view what, const std::string& path, const std::string& why) {
    Log::Error(std::string(what) + " \"" + path + "\" failed: " + why);
}

// Writes all bytes to a descriptor, retrying short writes.
bool WriteAll(int fd, const char* data, size_t size, int& err) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal arrived before anything was written, so the same range is tried again.
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        // With 10 bytes to write and 4 accepted, the next pass starts at data + 4 with 6 left.
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Flushes the folder entry so that a finished rename survives a power loss. This is best effort:
// the new file is already in place, so failures here are ignored.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes through a temporary file. A failure is logged, or, when whyOut is given, handed back
// there instead (for writers off the main thread, where the log is not used).
bool WriteAtomic(const std::string& path, const char* data, size_t size, std::string_view what,
                 std::string* whyOut = nullptr) {
    auto report = [&](const std::string& why) {
        if (whyOut) *whyOut = std::string(what) + " \"" + path + "\" failed: " + why;
        else Fail(what, path, why);
    };
    if (path.empty()) {
        report("no file name");
        return false;
    }
    fs::path target(path);
    fs::path folder = target.parent_path();
    std::error_code ec;
    // A bare name such as "save.txt" has no parent path; it lands in the current folder and
    // nothing needs creating.
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) {
            report("cannot create the folder: " + ec.message());
            return false;
        }
    }
    if (fs::is_directory(target, ec)) {
        report("a folder has that name");
        return false;
    }
    // The process id separates processes and the atomic counter separates writes within one,
    // across threads too. Process 42 writing "save.txt" first gets "save.txt.tw-tmp-42-0".
    static std::atomic<unsigned> counter{0};
    std::string tempName = target.filename().string() + std::string(kTempMarker) + std::to_string(::getpid()) + "-" +
                           std::to_string(counter++);
    // The temporary file sits beside the target because rename cannot cross file systems.
    fs::path temp = folder / tempName;

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        report("cannot create a temporary file: " + ErrnoText(errno));
        return false;
    }
    int err = 0;
    bool ok = WriteAll(fd, data, size, err);
    // The data must reach the disk before the rename, or a crash could leave the real name on an
    // empty or partial file.
    if (ok && ::fsync(fd) != 0) {
        err = errno;
        ok = false;
    }
    // The descriptor is closed even after a failure, but a close error counts only when nothing
    // failed earlier, so err keeps the first cause.
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    // The rename swaps the files in one step: a reader sees the whole old file or the whole new
    // one.
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        report(ErrnoText(err));
        return false;
    }
    SyncFolder(folder);
    return true;
}

// On failure out is left empty, never holding part of a file.
bool ReadAll(const std::string& path, std::string& out, std::string_view what) {
    out.clear();
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        Fail(what, path, "it is a folder");
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        Fail(what, path, ErrnoText(errno));
        return false;
    }
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must
    // be asked before fclose.
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) {
        out.clear();
        Fail(what, path, "read error");
    }
    return ok;
}

// An empty dir means no folder has been chosen yet; a chosen one ends in a slash.
struct DataDirState {
    std::string dir;
    std::string overrideDir;
    std::string problem;  // why the chosen folder cannot take the game's files ("" when it can)
};
DataDirState& DirState() {
    static DataDirState s;
    return s;
}

// An empty string stays empty, since adding a slash would turn it into the root folder.
std::string WithSlash(std::string s) {
    if (!s.empty() && s.back() != '/') s += '/';
    return s;
}

}  // namespace

bool WriteText(const std::string& path, std::string_view text) {
    // Never write a byte-order mark, even when the text starts with one.
    if (StartsWithBom(text)) text.remove_prefix(3);
    return WriteAtomic(path, text.data(), text.size(), "Writing");
}

bool ReadText(const std::string& path, std::string& out) {
    if (!ReadAll(path, out, "Reading")) return false;
    if (StartsWithBom(out)) out.erase(0, 3);
    return true;
}

// For callers that must not log: the reason goes into why, which is empty after a success.
bool WriteText(const std::string& path, std::string_view text, std::string& why) {
    if (StartsWithBom(text)) text.remove_prefix(3);
    why.clear();
    return WriteAtomic(path, text.data(), text.size(), "Writing", &why);
}

// A failed read and an empty file both give ""; use the overload returning bool to tell them
// apart.
std::string ReadText(const std::string& path) {
    std::string s;
    ReadText(path, s);
    return s;
}

bool WriteBytes(const std::string& path, const void* data, size_t size) {
    return WriteAtomic(path, static_cast<const char*>(data), size, "Writing");
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteBytes(path, bytes.data(), bytes.size());
}

bool ReadBytes(const std::string& path, std::vector<uint8_t>& out) {
    std::string s;
    if (!ReadAll(path, s, "Reading")) {
        out.clear();
        return false;
    }
    out.assign(s.begin(), s.end());
    return true;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::vector<uint8_t> v;
    ReadBytes(path, v);
    return v;
}

// Links are followed, so a link whose target is gone does not exist here.
bool Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool Delete(const std::string& path) {
    std::error_code ec;
    // The link itself is examined, not its target, so a link to a folder can be deleted.
    auto st = fs::symlink_status(path, ec);
    if (ec || st.type() == fs::file_type::not_found) return true;
    if (st.type() == fs::file_type::directory) {
        Fail("Deleting", path, "it is a folder");
        return false;
    }
    // remove returns false without an error when the file vanished in the meantime; that counts as
    // deleted.
    if (!fs::remove(path, ec) && ec) {
        Fail("Deleting", path, ec.message());
        return false;
    }
    return true;
}

bool CreateFolder(const std::string& path) {
    std::error_code ec;
    if (path.empty()) {
        Fail("Creating folder", path, "no name");
        return false;
    }
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path, ec)) {
        Fail("Creating folder", path, ec ? ec.message() : std::string("a file has that name"));
        return false;
    }
    return true;
}

std::vector<std::string> ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing folder gives an empty list and logs nothing.
    if (!fs::is_directory(folder, ec)) return names;
    fs::directory_iterator it(folder, ec), end;
    if (ec) {
        Fail("Listing", folder, ec.message());
        return names;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) {
            Fail("Listing", folder, ec.message());
            break;
        }
        // A separate error code lets one unreadable entry be skipped without disturbing the loop's
        // own.
        std::error_code fec;
        if (!it->is_regular_file(fec)) continue;
        std::string name = it->path().filename().string();
        // Left-over temporary files of an interrupted write are not the game's files.
        if (name.find(kTempMarker) != std::string::npos) continue;
        names.push_back(std::move(name));
    }
    // Directory order is unspecified. Names sort by byte, so "10" comes before "2" and "B" before
    // "a".
    std::sort(names.begin(), names.end());
    return names;
}

bool Move(const std::string& from, const std::string& to) {
    // An existing file at the destination is replaced without notice.
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        Fail("Moving", from, ErrnoText(errno) + " (to \"" + to + "\")");
        return false;
    }
    return true;
}

// Returns "" when the folder can be used, otherwise a phrase that continues a sentence starting
// with the folder's name. A missing folder is created along the way.
std::string FolderProblem(const std::string& folder) {
    if (folder.empty()) return "has no name";
    std::string trimmed = folder;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    // Trailing slashes are gone by now because the parent of "a/b/" would come out as "a/b"
    // instead of "a".
    const fs::path p(trimmed);
    std::error_code ec;
    const fs::file_status st = fs::status(p, ec);
    if (fs::exists(st) && !fs::is_directory(st)) return "is a file, not a folder";
    if (!fs::exists(st)) {
        fs::create_directories(p, ec);
        if (ec) {
            // Usually a file stands where a folder above it should be: name it.
            for (fs::path up = p.parent_path(); !up.empty(); up = up.parent_path()) {
                std::error_code uec;
                const fs::file_status ust = fs::status(up, uec);
                if (fs::exists(ust)) {
                    if (!fs::is_directory(ust)) return "cannot be created: \"" + up.string() + "\" is a file, not a folder";
                    // The nearest existing ancestor is a folder, so the cause lies elsewhere and
                    // the system's message is used.
                    break;
                }
                // The root is its own parent; without this stop the walk would not end.
                if (up == up.parent_path()) break;
            }
            return "cannot be created (" + ec.message() + ")";
        }
    }
    // Permissions alone do not tell (another user, a read-only mount, root): try it.
    static std::atomic<unsigned> probes{0};
    const fs::path probe =
        p / (std::string(kTempMarker) + "probe-" + std::to_string(::getpid()) + "-" + std::to_string(probes++));
    // O_EXCL refuses a name already taken, so the test cannot open or remove an existing file.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot be written (" + ErrnoText(errno) + ")";
    ::close(fd);
    if (::unlink(probe.c_str()) != 0) return "cannot be written (a test file in it cannot be removed: " + ErrnoText(errno) + ")";
    return {};
}

bool IsSafeFileName(std::string_view name) {
    size_t b = 0, e = name.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (b < e && blank(name[b])) ++b;
    while (e > b && blank(name[e - 1])) --e;
    if (b == e) return false;
    // Characters, not bytes: count UTF-8 lead bytes.
    size_t chars = 0;
    // Continuation bytes look like 10xxxxxx. "é" is C3 A9: C3 counts, A9 masked with C0 gives 80
    // and does not, so it is one character.
    for (char c : name)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
    if (chars > 100) return false;
    // This also turns down harmless names such as "a..b".
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        // Compared unsigned, UTF-8 bytes from 0x80 up are not mistaken for control characters.
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
    }
    // "." alone names the folder itself.
    if (name.substr(b, e - b) == ".") return false;
    return true;
}

// "a/" and "/b" give "a/b". An empty folder gives just "b", so the result is relative even if name
// began with a slash.
std::string Join(std::string_view folder, std::string_view name) {
    std::string s(folder);
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    if (!s.empty() && s.back() != '/') s += '/';
    s += name;
    return s;
}

// The first source that yields a folder wins: the override, the environment variable, SDL's
// per-user folder, then a local one. The returned reference is to shared state, so its text
// changes after SetDataDir or ResetDataDir.
const std::string& DataDir() {
    auto& st = DirState();
    if (!st.dir.empty()) return st.dir;
    std::string chosen;
    if (!st.overrideDir.empty()) {
        chosen = st.overrideDir;
    } else if (const char* env = std::getenv("TUMBLEWICK_DATA_DIR"); env && *env) {
        chosen = env;
    } else if (char* pref = SDL_GetPrefPath("Tumblewick", "Tumblewick")) {
        chosen = pref;
        // SDL allocated this string, so it is released with SDL_free once chosen holds a copy.
        SDL_free(pref);
    } else {
        Log::Error(std::string("No per-user data folder (") + SDL_GetError() + "); using ./TumblewickData");
        chosen = "TumblewickData";
    }
    chosen = WithSlash(chosen);
    st.problem = FolderProblem(chosen);
    if (!st.problem.empty())
        Log::Error("Progress cannot be saved: the data folder \"" + chosen + "\" " + st.problem +
                   "; nothing of this run will be kept");
    // The folder is kept even when it has a problem, so the check and its log line run once per
    // choice.
    st.dir = chosen;
    return st.dir;
}

bool DataFolderWritable() { return DataFolderProblem().empty(); }

const std::string& DataFolderProblem() {
    // The problem is only filled in when a folder is chosen, so the choice is forced first.
    DataDir();
    return DirState().problem;
}

// A named folder is checked at once, so a problem is logged here. An empty name drops the override
// and leaves the new choice to the next DataDir() call.
void SetDataDir(const std::string& folder) {
    auto& st = DirState();
    st.overrideDir = folder;
    st.dir.clear();
    if (!folder.empty()) DataDir();
}

void ResetDataDir() {
    DirState() = DataDirState{};
}

std::string DataPath(std::string_view relative) { return Join(DataDir(), relative); }

}  // namespace Files
}  // namespace engine
