#pragma once
// An existing folder in which this process cannot create files, for tests of what the game
// says then. A fresh folder without write permission does it for a normal user; root writes
// there all the same, so root gets /sys, whose top level takes no files from anyone. Empty
// when neither works here (the caller skips).
#include <filesystem>
#include <string>
#include "engine/io/Files.h"

namespace engine::test {

inline std::string FolderThatRefusesFiles(const std::string& scratch) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::path(scratch) / "read-only";
    fs::create_directories(folder, ec);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace, ec);
    if (!ec && !Files::FolderProblem(folder.string()).empty()) return folder.string();
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (fs::is_directory("/sys", ec) && !Files::FolderProblem("/sys").empty()) return "/sys";
    return {};
}

}  // namespace engine::test
