#pragma once
// The game's own run-wide statics, put back as at program start at every engine boot (a boot
// hook registered by GameStatics.cpp), so that a restart in the same process starts as fresh
// as a new run:
//   - the object pools;
//   - the lists the game data manager and the root fill in the constants (itemsLiving,
//     humansId, PathSaveModFile);
//   - the advertising time marks;
//   - the loading scene's settings (target scene and scene actions);
//   - the root's links: GameMgr::instance, the preference events' hub and the hub source of
//     the leave-game despawners.
// The fixed tables (paths, keys, constants) never change and are not touched.
namespace Tumblewick {

class GameStatics {
public:
    static void Reset();
};

}  // namespace Tumblewick
