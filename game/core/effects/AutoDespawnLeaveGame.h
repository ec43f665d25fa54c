#pragma once
// Returns its pooled object to the object pool when the game is reset (the event hub's
// onResetGame). It listens from creation to destruction, so a copy waiting inactive in the
// pool hears the reset too; returning an inactive copy does nothing.
#include <functional>
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/resources/ComponentRegistry.h"

namespace Tumblewick {

class GameEvents;

class AutoDespawnLeaveGame : public engine::Component {
public:
    TW_COMPONENT_NAME(AutoDespawnLeaveGame)
    static void DescribeFields(engine::FieldBuilder<AutoDespawnLeaveGame>& f) { f.TypeName("AutoDespawnLeaveGame"); }

    // Where the effects find the game's event hub. GameMgr sets it to answer its own
    // gameEvents (null once that is gone); tests point it at a hub of their own.
    static inline std::function<GameEvents*()> eventHubSource;

    void OnCreated() override;
    void OnDestroyed() override;

private:
    GameEvents* hub_ = nullptr;
    engine::EventToken token_;
};

}  // namespace Tumblewick
