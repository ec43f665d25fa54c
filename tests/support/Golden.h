#pragma once
// Screenshot tests against reference images kept next to the test source (a "golden" folder).
#include <string>
#include "engine/render/Texture.h"

namespace engine::test {

// The reference image `name` beside the test source file (pass __FILE__).
std::string GoldenPath(const char* testFile, const char* name);

// Compares shot with the reference PNG at `golden`, tolerantly: the mean per-pixel difference
// (largest of the colour channels) must stay below 3 and fewer than 2% of the pixels may
// differ by more than `offBy`. The reference is written when missing (which fails the test)
// or when TW_UPDATE_GOLDEN is set. When the test has failed by then, the shot is written to
// the temporary folder as `actualName` and named in a failure line starting with `what`.
void ExpectMatchesGolden(const Texture& shot, const std::string& golden, int offBy, const char* what,
                         const char* actualName);

}  // namespace engine::test
