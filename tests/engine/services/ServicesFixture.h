#pragma once
// Boots the engine on a data folder the test can prepare first (settings overrides,
// remote-config and picker files), and removes the folder afterwards.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "engine/services/Services.h"
#include "support/Harness.h"

namespace services_test {

inline void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() : dataDir(engine::test::MakeTempFolder("tw-services-")) {}
    ~ServicesTest() override {
        harness.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    // Boots with `settingsOverride` as the data folder's services.json ("" = none).
    void Boot(const std::string& settingsOverride = "") {
        if (!settingsOverride.empty()) WriteFile(DataPath("services.json"), settingsOverride);
        engine::test::HarnessOptions options;
        options.dataDir = dataDir;
        options.renderer = "null";
        options.audio = false;
        harness = std::make_unique<engine::test::Harness>(options);
        ASSERT_TRUE(harness->booted());
    }
    void SetUp() override { mainThread = std::this_thread::get_id(); }
    std::string DataPath(const std::string& name) const { return (std::filesystem::path(dataDir) / name).string(); }
    engine::test::Harness& h() { return *harness; }
    // True on the thread that runs the test (and so the frame loop).
    bool OnMainThread() const { return std::this_thread::get_id() == mainThread; }

    std::string dataDir;
    std::unique_ptr<engine::test::Harness> harness;
    std::thread::id mainThread;
};

}  // namespace services_test
