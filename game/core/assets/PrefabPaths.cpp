/*
 * Builds the tables that turn a spawn key into a resource path. PrefabPath walks the values of
 * PrefabKey and MapSlot once, on its first call, and stores a path for each. For a prefab, PathOf
 * asks Renamed first and otherwise joins the folder from FolderOf with the key's own name, so the
 * enumerator spelling is part of the path. ModTemplatePath is a separate list written out by hand.
 */
#include "game/core/assets/PrefabPaths.h"
#include <cctype>
#include <set>
#include "game/core/startup/MapSlot.h"
#include "game/core/assets/PrefabKey.h"

namespace Tumblewick {

namespace {

using K = PrefabKey;

// Tests the four sets in turn and returns a string literal, so the caller owns nothing. A key that
// is in no set counts as an effect, which means a new PrefabKey for a projectile or tool has to be
// added to its set here or its path will start with "Effects/".
const char* FolderOf(PrefabKey key) {
    static const std::set<PrefabKey> bullets = {
        K::BulletPistol, K::BulletAk47, K::BulletShotGun, K::BulletSniper, K::BulletPlasma, K::Arrow,
        K::CrossbowArrow, K::BulletMinigun, K::Rocket, K::BulletAr15, K::BulletPKM, K::BulletCeilingTurret,
        K::BulletNavalTurret, K::BulletSonicGun, K::BulletGravityGun, K::BulletJavelin, K::HwachaArrow,
        K::RubberBullet, K::BulletSmallGun, K::BulletGiantGun, K::LaserBullet, K::BulletAcidGun};
    static const std::set<PrefabKey> other = {
        K::BaseCube, K::TextureFreeze, K::LineConnectPreview, K::RectangeMultilSelect, K::ClusterBombPart1,
        K::ClusterBombPart2, K::ClusterBombPart3, K::StoneProjectile, K::BlackHole, K::WoolSheep};
    static const std::set<PrefabKey> tools = {K::Rope, K::WoodLath, K::SteelBar, K::Elastic, K::SpringSpiral};
    static const std::set<PrefabKey> shells = {K::ShellsCasingAK47, K::ShellsCasingAR15, K::ShellsCasingPistol,
                                               K::ShellsCasingPKM, K::ShellsCasingShotgun};
    if (bullets.count(key)) return "Bullets";
    if (other.count(key)) return "Other";
    if (tools.count(key)) return "Tools";
    if (shells.count(key)) return "ShellsCase";
    return "Effects";
}

// Keys whose file is not named after the key.
const std::map<PrefabKey, std::string>& Renamed() {
    // These paths are complete, folder included, and skip both FolderOf and the lower-case step. A
    // row is needed even when only one letter's case differs: the rule would turn RubberBullet
    // into "Bullets/rubberBullet" and WaterSplash into "Effects/WaterSplash".
    static const std::map<PrefabKey, std::string> table = {
        {K::BloodEffect, "Effects/effectBlood"},
        {K::BloodGreenEffect, "Effects/effectGreenBlood"},
        {K::BloodSplash, "Effects/bloodSplash"},
        {K::TextureFreeze, "Other/freeze"},
        {K::LightningExplosion, "Effects/ElectricShock"},
        {K::BulletShotGun, "Bullets/bulletShotgun"},
        {K::Rocket, "Bullets/rocketM72"},
        {K::BulletNavalTurret, "Bullets/BulletNaval"},
        {K::BulletSonicGun, "Bullets/sonicWave"},
        {K::BulletGravityGun, "Bullets/bulletGravitygun"},
        {K::BloodSpark, "Effects/bloodSparkParticle"},
        {K::PlasticSpark, "Effects/plasticSparkParticle"},
        {K::MetalSpark, "Effects/metalSparkParticle"},
        {K::BrickSpark, "Effects/brickSparkParticle"},
        {K::WoodSpark, "Effects/woodSparkParticle"},
        {K::PlasticSparkLoop, "Effects/plasticSparkParticleLoop"},
        {K::MetalSparkLoop, "Effects/metalSparkParticleLoop"},
        {K::BrickSparkLoop, "Effects/brickSparkParticleLoop"},
        {K::WoodSparkLoop, "Effects/woodSparkParticleLoop"},
        {K::FireworkExplosion, "Effects/fireworkExplosion"},
        {K::SpringSpiral, "Tools/Spring"},
        {K::BulletJavelin, "Bullets/bulletJavalin"},
        {K::EffectBreakCathodeLight, "Effects/CathodeBreakEffect"},
        {K::LightningBolt, "Effects/lightningBolt"},
        {K::RubberBullet, "Bullets/RubberBullet"},
        {K::TreeBreakParticle, "Effects/treeBreakParticle"},
        {K::EffectDirectionSmoke, "Effects/DirectionalSmoke"},
        {K::ExplosionPetrolGas, "Effects/PetrolGasExplosion"},
        {K::WaterSplash, "Effects/waterSplash"},
        {K::AcidSplash, "Effects/acidSplash"},
        {K::LavaSplash, "Effects/lavaSplash"},
        {K::EbombExplosion, "Effects/EBombExplosion"},
        {K::WoolSheep, "Other/SheepWool"},
        {K::BulletAcidGun, "Bullets/acidBullet"},
    };
    return table;
}

// Example: BulletPistol has no row in Renamed, FolderOf gives "Bullets", and the lowered first
// letter makes "Bullets/bulletPistol". BaseCube keeps its capital and becomes "Other/BaseCube".
std::string PathOf(PrefabKey key) {
    const auto& renamed = Renamed();
    if (auto it = renamed.find(key); it != renamed.end()) return it->second;
    // Copied into a string so that the comparison with "Bullets" below compares text; on two char
    // pointers it would compare addresses.
    const std::string folder = FolderOf(key);
    std::string file = engine::ToString(key);
    // Projectiles are named after the key with a lower-case first letter.
    if (folder == "Bullets" && !file.empty())
        file[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(file[0])));
    return folder + "/" + file;
}

}  // namespace

const std::map<EnumKey, std::string>& PrefabPaths::PrefabPath() {
    // The lambda fills a local map and hands it over, which lets the table itself be const. Prefab
    // keys and map slots share the one map, both wrapped in EnumKey.
    static const std::map<EnumKey, std::string> table = [] {
        std::map<EnumKey, std::string> t;
        for (PrefabKey key : engine::EnumValues<PrefabKey>()) t.emplace(EnumKey(key), PathOf(key));
        for (MapSlot slot : engine::EnumValues<MapSlot>()) {
            std::string name = engine::ToString(slot);  // "Map3" -> "Maps/map3"
            // tolower is only defined for unsigned char values and EOF, hence the inner cast.
            name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
            t.emplace(EnumKey(slot), "Maps/" + name);
        }
        return t;
    }();
    return table;
}

const std::map<ObjectId, std::string>& PrefabPaths::ModTemplatePath() {
    // Only these four items have a template, so a caller must be ready for find to return end().
    static const std::map<ObjectId, std::string> table = {
        {ObjectId::TomatoMan2, "ModTemplate/templateModTomato"},
        {ObjectId::PlasticMan2, "ModTemplate/templateModPlasticMan"},
        {ObjectId::MetalMan, "ModTemplate/templateModMetalMan"},
        {ObjectId::Shotgun, "ModTemplate/templateModShotgun"},
    };
    return table;
}

}  // namespace Tumblewick
