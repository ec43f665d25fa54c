#pragma once
// The component of the loading scene: after a short fixed wait it loads its target scene (the
// main scene unless told otherwise) asynchronously, replacing the loading scene. Entering and
// leaving the scene run the optional scene actions.
#include <functional>
#include <string>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/resources/ComponentRegistry.h"

namespace Tumblewick {

class LoadingMgr : public engine::Component {
public:
    TW_COMPONENT(LoadingMgr, timeFakeLoading)

    // The scene the game opens first, and the one it loads by default.
    static constexpr const char* kLoadingSceneName = "Loading";
    static constexpr const char* kMainSceneName = "Main";

    static inline std::string targetSceneName;
    static inline std::function<void()> actionInScene;
    static inline std::function<void()> actionOutScene;

    // Seconds of game time before the target scene starts loading.
    float timeFakeLoading = 0.6f;

    void OnStarted() override;
    void OnDisabled() override;

private:
    engine::Routine LoadRoutine();
};

}  // namespace Tumblewick
