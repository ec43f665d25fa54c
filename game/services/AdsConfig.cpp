#include "game/services/AdsConfig.h"
#include <optional>
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/resources/Resources.h"
#include "engine/serial/JsonValue.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/ServiceSettings.h"

namespace Tumblewick {

namespace {

// The (network, format) pairs each table holds; every entry has the placement General.
struct UnitSlot {
    AdNetworkId network;
    AdType type;
};
constexpr UnitSlot kSlots[] = {
    {AdNetworkId::Mediation, AdType::Banner},      {AdNetworkId::Mediation, AdType::Interstitial},
    {AdNetworkId::Mediation, AdType::RewardVideo}, {AdNetworkId::Mediation, AdType::OpenApp},
    {AdNetworkId::Admob, AdType::Banner},          {AdNetworkId::Admob, AdType::Interstitial},
    {AdNetworkId::Admob, AdType::RewardVideo},
};

// "mediation", "admob": the network's key in the settings file.
std::string NetworkKey(AdNetworkId network) {
    std::string s = engine::ToString(network);
    if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = static_cast<char>(s[0] - 'A' + 'a');
    return s;
}

// The "adUnits" section of one settings file, or nothing (a missing file is not an error).
std::optional<engine::JsonValue> ReadSection(const std::string& path) {
    if (!engine::Files::IsFile(path)) return std::nullopt;
    std::string text;
    if (!engine::Files::ReadText(path, text)) return std::nullopt;  // logged by Files
    auto doc = engine::JsonValue::Parse(text);
    if (!doc || !doc->IsObject()) return std::nullopt;  // the engine's own reading logs this file
    const engine::JsonValue* section = doc->Find(AdsConfig::kSettingsSection);
    if (!section) return std::nullopt;
    if (!section->IsObject()) {
        engine::Log::Warning("Ad units in \"" + path + "\": \"" + AdsConfig::kSettingsSection +
                             "\" should be an object; ignored");
        return std::nullopt;
    }
    return *section;
}

// Puts the units one file gives for a platform into the table.
void ApplySection(const engine::JsonValue& section, const std::string& path, const char* platform,
                  bool mediationFromNetwork, AdUnitTable& table) {
    const engine::JsonValue* units = section.Find(platform);
    if (!units) return;
    if (!units->IsObject()) {
        engine::Log::Warning("Ad units in \"" + path + "\": \"" + platform + "\" should be an object; ignored");
        return;
    }
    for (const UnitSlot& slot : kSlots) {
        if (mediationFromNetwork && slot.network == AdNetworkId::Mediation) continue;
        const engine::JsonValue* network = units->Find(NetworkKey(slot.network));
        if (!network || !network->IsObject()) continue;
        const std::string formatKey = engine::AdFormatKey(AdsConfig::FormatOf(slot.type));
        const engine::JsonValue* id = network->Find(formatKey);
        if (!id) continue;
        if (!id->IsString() || id->Text().empty()) {
            engine::Log::Warning("Ad units in \"" + path + "\": \"" + platform + "." + NetworkKey(slot.network) + "." +
                                 formatKey + "\" should be a unit id text; ignored");
            continue;
        }
        table[AdUnitKey{slot.network, slot.type, AdPlacement::General}] = id->Text();
    }
}

AdUnitTable BuildTable(const char* platform, bool mediationFromNetwork) {
    AdUnitTable table;
    if (mediationFromNetwork) {
        const engine::ServiceSettings& settings = engine::ServiceSettings::Current();
        for (const UnitSlot& slot : kSlots) {
            if (slot.network != AdNetworkId::Mediation) continue;
            const std::string& id = settings.Ad(AdsConfig::FormatOf(slot.type)).unitId;
            if (!id.empty()) table[AdUnitKey{slot.network, slot.type, AdPlacement::General}] = id;
        }
    }
    const std::string files[] = {
        engine::Files::Join(engine::Resources::Root(), engine::ServiceSettings::kResourcePath),
        engine::Files::DataPath(engine::ServiceSettings::kFileName),
    };
    for (const std::string& path : files)
        if (auto section = ReadSection(path)) ApplySection(*section, path, platform, mediationFromNetwork, table);
    return table;
}

}  // namespace

const AdUnitTable& AdsConfig::AdsKeyAndroid() {
    static const AdUnitTable table = BuildTable("android", true);
    return table;
}

const AdUnitTable& AdsConfig::AdsKeyIOS() {
    static const AdUnitTable table = BuildTable("ios", false);
    return table;
}

const AdUnitTable& AdsConfig::AdsKeyCurrentPlatform() {
    return engine::PlatformServices::IsIPhone() ? AdsKeyIOS() : AdsKeyAndroid();
}

std::string AdsConfig::Find(const AdUnitTable& table, AdNetworkId network, AdType type, AdPlacement placement) {
    auto it = table.find(AdUnitKey{network, type, placement});
    if (it != table.end()) return it->second;
    engine::Log::Error("Ad units: no unit id for " + engine::ToString(network) + " " + engine::ToString(type) + " " +
                       engine::ToString(placement));
    return {};
}

engine::AdFormat AdsConfig::FormatOf(AdType type) {
    switch (type) {
        case AdType::Banner: return engine::AdFormat::Banner;
        case AdType::Interstitial: return engine::AdFormat::Interstitial;
        case AdType::RewardVideo: return engine::AdFormat::Rewarded;
        case AdType::OpenApp: return engine::AdFormat::AppOpen;
    }
    return engine::AdFormat::Banner;
}

}  // namespace Tumblewick
