#include "engine/services/Services.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/services/ServiceCalls.h"

namespace engine {

namespace {

void ResetAll(const ServiceSettings& settings, const std::string& resourceDir, const std::string& dataDir) {
    ServiceCalls::Clear();
    ServiceSettings::SetCurrent(settings);
    PlatformServices::Reset(settings);
    AdNetwork::Reset(settings);
    Analytics::Reset(dataDir);
    RemoteConfig::Reset(settings, resourceDir, dataDir);
    LocalNotifications::Reset(dataDir);
    FilePicker::Reset(settings, dataDir);
}

class ServicesModule : public EngineModule {
public:
    const char* Name() const override { return "services"; }
    int Order() const override { return 600; }

    bool Boot(const EngineConfig& config) override {
        std::string resourceDir = config.resourceDir.empty() ? std::string(TW_RESOURCE_DIR) : config.resourceDir;
        std::string dataDir = config.dataDir.empty() ? Files::DataDir() : config.dataDir;
        if (!Files::Exists(dataDir)) Files::CreateFolder(dataDir);
        ServiceSettings settings = ServiceSettings::Load(resourceDir, dataDir);
        ResetAll(settings, resourceDir, dataDir);
        Log::Info(std::string("Services: local stand-ins ready (platform ") + PlatformServices::PlatformName() +
                  ", network " + (settings.networkReachable ? "reachable" : "not reachable") + ", links " +
                  (settings.openUrls ? "opened" : "logged only") + ")");
        return true;
    }

    void Shutdown() override { ResetAll(ServiceSettings::Defaults(), "", ""); }

    void Update() override {
        AdNetwork::Update();
        ServiceCalls::Run();
    }
};

}  // namespace

std::unique_ptr<EngineModule> CreateServicesModule() { return std::make_unique<ServicesModule>(); }

}  // namespace engine
