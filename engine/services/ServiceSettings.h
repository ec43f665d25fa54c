#pragma once
// The identifiers and switches of the phone and online service stand-ins, read at boot from
// resources/Settings/services.json and then from a "services.json" in the data folder, whose
// values replace the built-in file's key by key. Nothing here opens a connection.
#include <array>
#include <string>
#include <string_view>
#include "engine/services/AdFormat.h"

namespace engine {

class JsonValue;

struct AdFormatSettings {
    std::string unitId;
    // Whether a load request is filled; an unfilled request fails with "No fill".
    bool fill = false;
    // Real seconds from the load request to the fill (or the failure).
    float loadDelay = 1.0f;
    // Simulated revenue of one impression, in `revenueCurrency`.
    double revenue = 0.0;
};

class ServiceSettings {
public:
    // Ads
    std::string adsAppKey;
    std::array<AdFormatSettings, kAdFormatCount> ads{};
    // Length of the count-down of a full-screen ad, in real seconds.
    float adShowSeconds = 5.0f;
    std::string revenueCurrency = "USD";
    // Analytics and install attribution
    std::string analyticsKey;
    std::string attributionKey;
    // Resource path (under resources/) of a JSON object with remote-config defaults; loaded at
    // boot when present.
    std::string remoteConfigDefaults;
    // Store page and links
    std::string storePageUrl;
    bool openUrls = false;
    // Network reachability at start-up
    bool networkReachable = true;
    // File picker folder, relative to the data folder
    std::string importFolder = "Import";

    const AdFormatSettings& Ad(AdFormat format) const { return ads[Index(format)]; }
    AdFormatSettings& Ad(AdFormat format) { return ads[Index(format)]; }

    // The settings without any file: rewarded ads fill after 1 s, the other formats do not
    // fill, links are only logged, the network is reachable.
    static ServiceSettings Defaults();

    // Applies one parsed settings document over these values. Keys it does not know are
    // skipped; a value of the wrong type is logged (with `source`) and the old value kept.
    void Apply(const JsonValue& doc, std::string_view source);
    // Applies a settings file when it exists. A file that cannot be read or parsed is logged
    // and changes nothing. Returns true when the file was applied.
    bool ApplyFile(const std::string& path);

    // Defaults, then the built-in file, then the data folder's file.
    static ServiceSettings Load(const std::string& resourceDir, const std::string& dataDir);

    // The settings in use, chosen at engine boot.
    static const ServiceSettings& Current();
    static void SetCurrent(const ServiceSettings& settings);

    static constexpr const char* kFileName = "services.json";
    static constexpr const char* kResourcePath = "Settings/services.json";

private:
    static size_t Index(AdFormat format) {
        size_t i = static_cast<size_t>(format);
        return i < static_cast<size_t>(kAdFormatCount) ? i : 0;
    }
};

}  // namespace engine
