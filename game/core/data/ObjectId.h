/*
 * Declares the one list of item names that the item table, the remote lists and the catalogue's
 * maps all share as their key. Because text is matched against these names, the spelling of a
 * member is data as well as code.
 */
#pragma once
// Every spawnable catalogue item. The member name is the item's text form everywhere an id
// is written as text (remote lists, preference keys, save files); text turns back into an id
// by a case-insensitive name match.
#include "engine/serial/Enum.h"

namespace Tumblewick {

// Keep odd spellings as they are: the built-in lock list contains "RocketLaucher", and if the
// member were renamed alone, ParseItemList would skip that piece without a message and the item
// would no longer be locked. None stands between Elastic and WallHorz, not at the front, so do not
// treat the first member as "no item"; that is Knife, the starting id of DataWeapon, while
// DataMobFile starts from None. The members carry no written numbers, so put new ones at the end
// if existing values must stay.
TW_ENUM(ObjectId,
        Knife, Katana, Axe, LightSaberBlue, LightSaberRed, Chainsaw, CrossbowArrow, PowerHammer, IceSword, Pistol,
        Ak47, Shotgun, Sniper, PlasmaGun, Crossbow, MiniGun, RocketLaucher, Flamethrowers, Grenade, TimeBomb,
        LandMine, Firework, Tomahawk, Bomb, Wall, Wood, Steel, TomatoMan2, PlasticMan2, MetalMan,
        Rope, WoodLath, SteelBar, Spring, Elastic, None, WallHorz, SteelHorz, Blast, Pull,
        Lightning, Fire, SyringeAcid, SyringeDead, SyringeZombie, PetrolBomb, DroneBomb, Motobike, PickupTruck, BaseballBat,
        Pike, Trident, Glass, Iron1ton, BrickCube, Ar15, PKM, TeslaGun, CeilingTurret, GatlingTurret,
        NavalTurret, SyringeRevive, MilitaryVest, Jetengine, MilitaryTrousers, MilitaryHelmet, MilitaryBoots, JohnwickVest, JohnwickTrousers, JohnwickHelmet,
        JohnwickBoots, MedicalVest, MedicalTrousers, MedicalHelmet, MedicalBoots, RockmanArmor, RockmanTrousers, RockmanHelmet, RockmanBoots, MotorArmor,
        MotorTrousers, MotorHelmet, MotorBoots, SmokeGrenade, YonduArrow, ClusterBomb, MiniClusterBomb, SpringTable, HydraulicLadder, StoneWall,
        Jeep, SonicGun, TankT90, OpticBlast, Beowulf, Aquila, WoodMan, PaperCanon, AlienBug, MetalWheel,
        WoodWheel, GravityGun, Trap, RobotBomb, Trebuchet, Javelin, NuclearBomb, BlueCathodeLight, RedCathodeLight, ConveyorBelt,
        LittleHelicopter, Hwacha, WoodenFloor, WoodenStair, WoodChair, Magicbook, WukongStaff, Parachute, CyberpunkGun, Grass,
        JetPack, Tree, Excavator, ZombieMan, BlackholeBomb, IronBlock, MusketeerSuit, MusketeerHelmet, MusketeerTrousers, MusketeerBoots,
        SpacesuitArmor, SpacesuitTrousers, SpacesuitHelmet, SpacesuitBoots, StructuralSteel, IronBarrel, InvisibleSteelLath, PetrolGas, LevelWater, LevelAcid,
        LevelLava, SmallGun, GiantGun, Excalibur, AlienSpaceship, Hwasong, BallisticMissile, ToiletMonster, ToiletHydra, CameraBlast,
        SpeakerBlast, TVBlast, TVOctopus, Bus, EBomb, TeslaCoil, SheepBomb, WoolSheep, AcidGun, TeleportGateBlue,
        TeleportGateRed, PairGateTeleport, QuadmechScout, TeslaMech, AppleCat2, BananaCat2)

}  // namespace Tumblewick
