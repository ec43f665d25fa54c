/*
 * Names the templates that code asks for by key instead of by item id. PrefabMgr turns a key into
 * an EnumKey and looks up the path registered for it, so a name listed here without a registered
 * path yields null and a logged error.
 */
#pragma once
// Templates of effects, projectiles and the other auxiliary objects that code spawns by name.
// The numbers matter: components store keys as integers in their settings.
#include "engine/serial/Enum.h"

namespace Tumblewick {

// No name is given an explicit value, so a key's number follows from its place in the list. Add
// new keys at the end: one inserted before Rope would shift Rope and the names after it, and
// integers already stored in component settings would then select different templates.
TW_ENUM(PrefabKey,
        BaseCube, BloodEffect, BloodGreenEffect, BloodSplash, TextureFreeze, LightningExplosion, BulletPistol,
        BulletAk47, BulletShotGun, BulletSniper, BulletPlasma, Arrow, CrossbowArrow, BulletMinigun, Rocket, BulletAr15,
        BulletPKM, BulletCeilingTurret, BulletNavalTurret, BulletSonicGun, BulletGravityGun, BloodSpark, PlasticSpark,
        MetalSpark, BrickSpark, WoodSpark, PlasticSparkLoop, MetalSparkLoop, BrickSparkLoop, WoodSparkLoop,
        RocketExplosion, GrenadeExplosion, TimeBombExplosion, LandmineExplosion, FireworkExplosion, TomahawkExplosion,
        BombExplosion, BlastExplosion, PetrolBombExplosion, GlassBreakEffect, BeowulfBlastExplosion,
        RobotBombExplosion, LineConnectPreview, Rope, WoodLath, SteelBar, Elastic, SpringSpiral, RectangeMultilSelect,
        EffectSpawnItem, EffectSpawnItem2, ClusterBombPart1, ClusterBombPart2, ClusterBombPart3, StoneProjectile,
        BulletJavelin, NuclearBombExplosion, EffectBreakCathodeLight, HwachaArrow, LightningBolt, RubberBullet,
        LeafBreakEffect, TreeBreakParticle, ShellsCasingAK47, ShellsCasingAR15, ShellsCasingPistol, ShellsCasingPKM,
        ShellsCasingShotgun, EffectDirectionSmoke, BlackHole, ExplosionPetrolGas, BloodSplash1, BloodSplash2,
        BloodSplash3, BloodSplash4, WaterSplash, AcidSplash, LavaSplash, BulletSmallGun, BulletGiantGun, LaserBullet,
        EbombExplosion, ElectricRemnant, WoolSheep, BulletAcidGun, AcidSmoke, BlackOil)

}  // namespace Tumblewick
