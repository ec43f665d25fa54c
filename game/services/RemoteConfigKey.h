#pragma once
// The tuning values served by the remote configuration (value = position). Each has a key
// text on the service and a built-in default: RemoteConfigMgr::dictKeysFirebaseConfig.
#include "engine/serial/Enum.h"

namespace Tumblewick {

TW_ENUM(RemoteConfigKey, InterDelay = 0, UnlockDuration = 1, ItemLock = 2, UnlockMode = 3, TotalTimeplayShowrate = 4,
        TimeplayInSessionShowrate = 5, RateLimit = 6, NewItem = 7, OffAdsMenuAction = 8, ShowNewMenuAction = 9,
        HideItemAndroid = 10, HideItemIOS = 11)

}  // namespace Tumblewick
