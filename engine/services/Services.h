#pragma once
// Local stand-ins for the phone and online services the game talks to: ads, analytics and
// install attribution, remote configuration, the store page and links, network
// reachability, the platform query, local notifications and the file picker. None of them
// opens a network connection. Their settings come from resources/Settings/services.json and
// a same-named file in the data folder; they start afresh at every engine boot.
#include <memory>
#include "engine/core/Engine.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Analytics.h"
#include "engine/services/FilePicker.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/ServiceSettings.h"

namespace engine {

// Loads the service settings at boot and delivers the services' callbacks in the update
// phase of each frame.
std::unique_ptr<EngineModule> CreateServicesModule();

}  // namespace engine
