#pragma once
// The game's gateway to its own files (mob files and icons, saved maps, rendered pictures).
// Paths are full paths with "/" between folders and at least one folder part. Nothing throws:
// failures return false or empty data and write one log line. Every write replaces the whole
// file through a temporary file in the same folder, so a failed write leaves the old file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tumblewick {

class FileUtils {
public:
    // UTF-8 text without a byte-order mark; missing folders are created. deleteFirst is kept
    // for the callers' sake: the old file is always replaced as a whole, and only once the new
    // content is safely written, so it is never deleted beforehand.
    static bool WriteText(const std::string& path, std::string_view text, bool deleteFirst);
    static bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, bool deleteFirst);
    // The whole file ("" / no bytes when it cannot be read; logged). A UTF-8 byte-order mark is dropped.
    static std::string ReadText(const std::string& path);
    static bool ReadText(const std::string& path, std::string& out);
    static std::vector<uint8_t> ReadBytes(const std::string& path);
    static bool ReadBytes(const std::string& path, std::vector<uint8_t>& out);
    // A file (not a folder) exists at the path.
    static bool Exists(const std::string& path);
    // A missing file is not an error.
    static bool Delete(const std::string& path);

    // The folder part of a path: everything before the last "/" ("" when there is none).
    static std::string FolderOf(const std::string& path);
};

}  // namespace Tumblewick
