#pragma once
// The shared sound effects that AudioMgr plays. Components store a SoundId as a 32-bit
// integer in their settings, so the numbers never change.
#include "engine/serial/Enum.h"

namespace Tumblewick {

TW_ENUM(SoundId, BombExplosion, FireworkExplosion, GrenadeExplosion, LandmineExplosion, TimeBombExplosion,
        TomahawkExplosion, SteelHit, WallBreak, WoodBreak, WallHit, BulletNavalExplosion, LaserShot)

}  // namespace Tumblewick
