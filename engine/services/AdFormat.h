#pragma once
// The ad formats the simulated ad network serves.
#include <string>
#include "engine/serial/Enum.h"

namespace engine {

TW_ENUM(AdFormat, Rewarded, Interstitial, AppOpen, Banner)

inline constexpr int kAdFormatCount = 4;

// The format's key in the settings file and in records: "rewarded", "interstitial",
// "appOpen", "banner".
std::string AdFormatKey(AdFormat format);

}  // namespace engine
