#pragma once
// The game's one event hub. Every event is a public list of handlers: code that wants to be
// told adds a handler (keeping the token) and removes it again in the matching teardown step;
// code with news raises the event. Raising calls the handlers in the order they were added;
// a handler added during a raise waits for the next raise, and one removed during a raise is
// not called any more. A handler bound to a scene object's handle is dropped once the object
// is gone.
//
//   token = hub.onClickItem.Add(engine::WeakRef(this), [this](ObjectId id) { ... });
//   hub.onClickItem.Remove(token);
//   hub.onClickItem.Raise(ObjectId::Pistol);
#include <functional>
#include <memory>
#include "game/core/data/CategoryId.h"
#include "game/core/data/DataMobFile.h"
#include "game/core/data/ObjectId.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/core/startup/BuildOrder.h"

namespace Tumblewick {

class GameMgr;

using GameEventHandler = std::function<void()>;
using ItemClickHandler = std::function<void(ObjectId)>;
using JoystickHoldHandler = std::function<void(engine::Vec2, float)>;
using LiquidLevelHandler = std::function<void(float)>;
using MobFileCallback = std::function<void(std::shared_ptr<DataMobFile>)>;
using MobFileChangedHandler = std::function<void(std::shared_ptr<DataMobFile>, int)>;
using ItemCategoryHandler = std::function<void(CategoryId)>;

class GameEvents : public BuildOrder {
public:
    explicit GameEvents(GameMgr* gameMgr);
    GameEvents(const GameEvents&) = delete;
    GameEvents& operator=(const GameEvents&) = delete;

    GameMgr* gameMgr = nullptr;
    engine::Event<> onRestart;
    engine::Event<> onPauseGame;
    engine::Event<> onResumeGame;
    // The live world was cleared.
    engine::Event<> onResetGame;
    engine::Event<> onHideRangeAttack;
    // A catalogue item has been seen and loses its "new" mark.
    engine::Event<ObjectId> onClickNewItem;
    engine::Event<engine::Vec2, float> onJoystickHold;
    // The liquid-level control changed (the new level).
    engine::Event<float> onChangeLevelLiquid;
    // A catalogue item button was chosen.
    engine::Event<ObjectId> onClickItem;
    engine::Event<std::shared_ptr<DataMobFile>> onAddMobFile;
    // An existing mob file was overwritten; the index is its place in GameDataMgr::dataMob.
    engine::Event<std::shared_ptr<DataMobFile>, int> onChangeMobFile;
    engine::Event<std::shared_ptr<DataMobFile>> onDeleteMobFile;
    engine::Event<CategoryId> onUnlockCategory;

    // What the hub's own handlers reach outside it. GameMgr wires both when it creates the hub:
    // the pause flag of its run variables and the advertising manager's banner request.
    struct Links {
        bool* isPauseGame = nullptr;
        // Slow motion's flag: a resumed game in slow motion goes on slowly.
        const bool* isSlowMotion = nullptr;
        std::function<void()> showBannerAd;
    };
    Links links;

    // Adds the hub's own handlers, first in their lists (run once, by the constructor).
    void SubscribeOwnHandlers();
    // Pause: the flag on, the clock stopped (audio pauses with it), the preferences written.
    void HandlePauseGame();
    // Resume: the flag off, the time scale of a running game (1, or slow motion's while that
    // is on).
    void HandleResumeGame();
    // Restart: the flag off, time scale 1, a banner advertisement requested.
    void HandleRestart();
};

}  // namespace Tumblewick
