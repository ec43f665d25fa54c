/*
 * Compares a screenshot with a reference PNG in one pass over the pixels, which yields both the
 * mean difference and the share of pixels that stray too far. When the reference is missing or an
 * update is asked for, the shot is written in its place and nothing is compared.
 */
#include "support/Golden.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include "engine/io/Files.h"

namespace engine::test {

std::string GoldenPath(const char* testFile, const char* name) {
    return (std::filesystem::path(testFile).parent_path() / "golden" / name).string();
}

void ExpectMatchesGolden(const Texture& shot, const std::string& golden, int offBy, const char* what,
                         const char* actualName) {
    if (std::getenv("TW_UPDATE_GOLDEN") || !Files::IsFile(golden)) {
        ASSERT_TRUE(Files::WriteBytes(golden, shot.EncodePNG()));
        if (!std::getenv("TW_UPDATE_GOLDEN")) FAIL() << "no reference image yet: wrote " << golden;
        return;
    }
    auto expected = Texture::Create(1, 1);
    ASSERT_TRUE(expected->LoadImage(Files::ReadBytes(golden)));
    // Both sizes must match before the loop, which walks the two pixel arrays with one index.
    ASSERT_EQ(expected->width(), shot.width());
    ASSERT_EQ(expected->height(), shot.height());
    const auto& a = shot.GetPixels();
    const auto& b = expected->GetPixels();
    double sum = 0;
    size_t off = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // For (10, 20, 30) against (12, 20, 25), d is max(2, 0, 5) = 5; with offBy 5 it raises the
        // mean but not off.
        int d = std::max({std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)});
        sum += d;
        if (d > offBy) ++off;
    }
    double mean = sum / static_cast<double>(a.size());
    EXPECT_LT(mean, 3.0);
    EXPECT_LT(static_cast<double>(off) / static_cast<double>(a.size()), 0.02);
    if (::testing::Test::HasFailure()) {
        std::string out = (std::filesystem::temp_directory_path() / actualName).string();
        Files::WriteBytes(out, shot.EncodePNG());
        ADD_FAILURE() << what << " differs from " << golden << " (mean " << mean << "); got " << out;
    }
}

}  // namespace engine::test
