#pragma once
// Switches the game between its two modes, the home screen and gameplay. Both live in the
// main scene: a switch loads no scene, it turns canvases on and off, shows and hides screens
// through the popup manager, resets the time scale, starts or resets the live world and swaps
// the routine that watches the back key. The watchers run on the root object, so they outlive
// any screen; exactly one runs after either entry.
#include <functional>
#include "engine/core/Routine.h"
#include "game/core/startup/BuildOrder.h"

namespace Tumblewick {

class GameMgr;

class SceneMgr : public BuildOrder {
public:
    explicit SceneMgr(GameMgr* gameMgr);
    SceneMgr(const SceneMgr&) = delete;
    SceneMgr& operator=(const SceneMgr&) = delete;

    // Seconds of game time before a fresh watcher starts reading the back key.
    static constexpr float kBackKeyGrace = 0.2f;

    GameMgr* gameMgr = nullptr;
    // Handles are kept after their routine is stopped; stopping again is harmless.
    engine::RoutineHandle corouCheckInputHome;
    engine::RoutineHandle corouCheckInputGameplay;

    // The live world's two entry points, linked by GameplayMgr when it wakes; while they are
    // empty, entering home or gameplay leaves the world alone.
    struct WorldLinks {
        std::function<void()> resetGame;
        std::function<void(int mapIndex)> enterGame;
    };
    WorldLinks worldLinks;

    // Time scale 1, home canvases on and gameplay canvases off, UIHome shown, the gameplay,
    // tutorial and save/load screens hidden, the home back-key watcher started (the back key
    // quits), the live world reset.
    void EnterHome();
    // Time scale 1, the interstitial interval restarted, gameplay canvases on and home canvases
    // off, UIHome hidden and UIGameplay shown, the gameplay watcher started (the back key does
    // nothing), the chosen map started.
    void EnterGameplay();

    // The back key went down in this frame and is the game's: no full-screen advertisement
    // and no file picker is open (those take the key themselves).
    static bool IsBackKeyDown();

private:
    void StopWatchers();
    static engine::Routine CheckInputHome();
    static engine::Routine CheckInputGameplay();
};

}  // namespace Tumblewick
