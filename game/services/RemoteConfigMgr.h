#pragma once
// Remote configuration: a handful of tuning values the maker can change without a release
// (locked, new and hidden items, the rewarded unlock, the rating popup, the pacing of
// full-screen advertisements, two switches of the action menu). Every value has a built-in
// default registered with the service at construction; Fetch asks the service once per run
// and activates what it served. Until then, and whenever a fetch fails, readers get the
// built-in defaults.
//
//   double delay = gameMgr->remoteConfigMgr->Get<double>(RemoteConfigKey::InterDelay);  // 60
//   std::string locked = remoteConfigMgr->Get<std::string>(RemoteConfigKey::ItemLock);
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <variant>
#include "game/services/ModelConfigGameServer.h"
#include "game/services/RemoteConfigKey.h"
#include "engine/serial/Enum.h"
#include "game/core/startup/BuildOrder.h"

namespace Tumblewick {

class GameMgr;

// A built-in value: a whole number, a decimal number or a text.
using RemoteConfigDefault = std::variant<int64_t, double, std::string>;

struct RemoteConfigEntry {
    // The key text on the service (not always the enumeration name: ItemLock is "LockItems").
    std::string key;
    RemoteConfigDefault defaultValue;
};

class RemoteConfigMgr : public BuildOrder {
public:
    explicit RemoteConfigMgr(GameMgr* gameMgr);
    RemoteConfigMgr(const RemoteConfigMgr&) = delete;
    RemoteConfigMgr& operator=(const RemoteConfigMgr&) = delete;

    GameMgr* gameMgr = nullptr;

    static inline const std::map<RemoteConfigKey, RemoteConfigEntry> dictKeysFirebaseConfig{
        {RemoteConfigKey::InterDelay, {"InterDelay", 60.0}},
        {RemoteConfigKey::UnlockDuration, {"UnlockDuration", int64_t{-1}}},
        {RemoteConfigKey::ItemLock,
         {"LockItems", std::string("PowerHammer,LightSaberRed,RocketLaucher,TeslaGun,DroneBomb,NavalTurret,ClusterBomb,"
                                   "YonduArrow,TankT90,OpticBlast,Beowulf")}},
        {RemoteConfigKey::UnlockMode, {"UnlockMode", std::string("single")}},
        {RemoteConfigKey::TotalTimeplayShowrate, {"TotalTimeplayShowrate", int64_t{300}}},
        {RemoteConfigKey::TimeplayInSessionShowrate, {"TimeplayInSessionShowrate", int64_t{60}}},
        {RemoteConfigKey::RateLimit, {"RateLimit", int64_t{3}}},
        {RemoteConfigKey::NewItem,
         {"NewItems", std::string("Javelin,NuclearBomb,BlueCathodeLight,RedCathodeLight,ConveyorBelt,LittleHelicopter,"
                                  "Hwacha,WoodenFloor,WoodenStair,WoodChair")}},
        {RemoteConfigKey::OffAdsMenuAction, {"OffAdsMenuAction", int64_t{-1}}},
        {RemoteConfigKey::ShowNewMenuAction, {"ShowNewMenuAction", int64_t{-1}}},
        {RemoteConfigKey::HideItemAndroid, {"HideItemAndroid", std::string()}},
        {RemoteConfigKey::HideItemIOS, {"HideItemIOS", std::string()}},
    };

    // The advertising switches of each phone platform; built in, never served.
    ModelConfigGameServer Ios_config;
    ModelConfigGameServer Android_config;
    // The record of the platform the game runs on.
    const ModelConfigGameServer& CurrentPlatformConfig() const;

    // Builds the platform records and registers every key text with its default.
    void SetDefaults();
    // Asks the service for its values; they are activated when the fetch succeeds, on a later
    // frame. A failed fetch keeps the values in use.
    void Fetch();

    // The current value of the key as T: a 32- or 64-bit integer, float, double or text. Any
    // other T gives T's zero value. A served value that does not convert to T gives the
    // built-in default (with a warning).
    template <typename T>
    T Get(RemoteConfigKey key) const {
        if constexpr (std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, bool> &&
                      (sizeof(T) == 4 || sizeof(T) == 8)) {
            return static_cast<T>(ReadInteger(key, static_cast<int64_t>(std::numeric_limits<T>::min()),
                                              static_cast<int64_t>(std::numeric_limits<T>::max())));
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            return static_cast<T>(ReadDouble(key));
        } else if constexpr (std::is_same_v<T, std::string>) {
            return ReadText(key);
        } else {
            return T{};
        }
    }
    // The same read under the name the interface code uses.
    template <typename T>
    T GetValue(RemoteConfigKey key) const {
        return Get<T>(key);
    }

    // A whole number within [min, max]; a served value outside it gives the built-in default.
    static int64_t ReadInteger(RemoteConfigKey key, int64_t min = std::numeric_limits<int64_t>::min(),
                               int64_t max = std::numeric_limits<int64_t>::max());
    static double ReadDouble(RemoteConfigKey key);
    static std::string ReadText(RemoteConfigKey key);
};

}  // namespace Tumblewick
