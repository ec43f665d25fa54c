// remote_config.json (engine/services/RemoteConfig): taken as a fetch's outcome and activated
// over the game's built-in values, then read as the game reads it: every key in every type the
// game asks for, and the item lists the catalogue builds from it.
#include <cmath>
#include "FuzzSupport.h"
#include "game/core/data/GameDataMgr.h"
#include "game/services/RemoteConfigMgr.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/ServiceSettings.h"

using namespace Tumblewick;

namespace {
// Built once by the initializer and shared by every input, so a run has to undo or overwrite what
// it changes here.
std::unique_ptr<GameDataMgr> catalogue;
std::string dataDir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    fuzz::UseShippedResources();
    catalogue = std::make_unique<GameDataMgr>(nullptr);
    dataDir = fuzz::ScratchFolder("tw-fuzz-remote-");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::RemoteConfig::Reset(engine::ServiceSettings{}, "", dataDir);
    RemoteConfigMgr config(nullptr);
    // Text that is refused ends the run before Activate and before the catalogue is touched, so
    // there is nothing to put back.
    if (!engine::RemoteConfig::ReadFetched(fuzz::Text(data, size), "Fuzz/remote_config.json")) return 0;
    engine::RemoteConfig::Activate();

    for (const auto& [key, entry] : RemoteConfigMgr::dictKeysFirebaseConfig) {
        (void)config.Get<int>(key);
        (void)config.Get<int64_t>(key);
        // isfinite is false for NaN and for both infinities, so this one check covers all three.
        if (!std::isfinite(config.Get<double>(key))) fuzz::Broken("a served number read back as not finite");
        (void)config.Get<float>(key);
        (void)config.Get<std::string>(key);
    }

    GameDataMgr& items = *catalogue;
    // These readers hold the local config by reference and are valid only until this function
    // returns.
    items.remote.itemLock = [&] { return config.Get<std::string>(RemoteConfigKey::ItemLock); };
    items.remote.newItems = [&] { return config.Get<std::string>(RemoteConfigKey::NewItem); };
    items.remote.hideItemAndroid = [&] { return config.Get<std::string>(RemoteConfigKey::HideItemAndroid); };
    items.remote.hideItemIOS = [&] { return config.Get<std::string>(RemoteConfigKey::HideItemIOS); };
    items.remote.unlockDuration = [&] { return config.Get<double>(RemoteConfigKey::UnlockDuration); };
    // The catalogue still holds what the previous input loaded. The lists are emptied and both
    // flags lowered before the two loads, so that the lists are built from this input's values.
    items.lockItems.clear();
    items.newItems.clear();
    items.isLoadedItemLock = items.isLoadedItemNew = false;
    items.LoadItemLock();
    items.LoadNewItems();
    for (const DataWeapon& item : items.dataWeapons) {
        (void)items.IsItemLocked(item.id, 12.5);
        (void)items.IsNewItem(item.id);
        (void)items.IsItemHidden(item.id);
    }
    // The catalogue outlives config. Putting the built-in readers back drops the lambdas that
    // refer to it, which would otherwise dangle once the function returns.
    items.remote = GameDataMgr::BuiltInRemoteValues();
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    return fuzz::MutateNumbers(data, size, maxSize, seed);
}
