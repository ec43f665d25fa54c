/*
 * Puts one path check in front of the engine's file calls and passes their result back. Reads,
 * writes and Delete stop at CheckPath when the path is malformed, so the engine never sees it;
 * Exists and FolderOf skip the check. The ReadText and ReadBytes overloads that return data wrap
 * the bool ones and drop the flag.
 */
#include "game/core/utils/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace Tumblewick {
namespace {

// Files always sit in a folder: the path needs a non-empty folder part and a file name.
bool CheckPath(const std::string& path, const char* what) {
    const size_t slash = path.rfind('/');
    // "maps/a.txt" passes (slash 4, size 10); "a.txt" has no slash, "/a.txt" an empty folder part,
    // and "maps/" nothing after the slash.
    if (slash == std::string::npos || slash == 0 || slash + 1 >= path.size()) {
        engine::Log::Error(std::string(what) + ": \"" + path + "\" is not a file path inside a folder");
        return false;
    }
    return true;
}

}  // namespace

std::string FileUtils::FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool FileUtils::WriteText(const std::string& path, std::string_view text, bool deleteFirst) {
    (void)deleteFirst;
    if (!CheckPath(path, "WriteText")) return false;
    return engine::Files::WriteText(path, text);
}

bool FileUtils::WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, bool deleteFirst) {
    (void)deleteFirst;
    if (!CheckPath(path, "WriteBytes")) return false;
    return engine::Files::WriteBytes(path, bytes);
}

// An empty result may be an empty file or a failed read; the bool overload tells them apart.
std::string FileUtils::ReadText(const std::string& path) {
    std::string out;
    ReadText(path, out);
    return out;
}

bool FileUtils::ReadText(const std::string& path, std::string& out) {
    // Cleared before the check, so a rejected path cannot leave the caller's earlier text in out.
    out.clear();
    if (!CheckPath(path, "ReadText")) return false;
    return engine::Files::ReadText(path, out);
}

std::vector<uint8_t> FileUtils::ReadBytes(const std::string& path) {
    std::vector<uint8_t> out;
    ReadBytes(path, out);
    return out;
}

bool FileUtils::ReadBytes(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    if (!CheckPath(path, "ReadBytes")) return false;
    return engine::Files::ReadBytes(path, out);
}

bool FileUtils::Exists(const std::string& path) { return engine::Files::IsFile(path); }

bool FileUtils::Delete(const std::string& path) {
    if (!CheckPath(path, "Delete")) return false;
    return engine::Files::Delete(path);
}

}  // namespace Tumblewick
