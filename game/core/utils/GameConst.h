#pragma once
// Tuning values and fixed lists shared by the managers, the live world, the interface and the
// object controllers. Everything is fixed for the run except PathSaveModFile, itemsLiving and
// humansId, which are filled at start-up and emptied again at every boot (GameStatics).
#include <map>
#include <string>
#include <vector>
#include "game/core/data/CategoryId.h"
#include "game/core/utils/IntPoint.h"
#include "game/core/data/ObjectAction.h"
#include "game/core/data/ObjectId.h"
#include "game/core/startup/TutorialType.h"
#include "engine/core/Math.h"
#include "engine/services/ServiceSettings.h"

namespace Tumblewick {

class GameConst {
public:
    // Build and release.
    static constexpr bool IS_REALEASE = true;
    static constexpr int GAME_VERSION_CODE = 0;
    static constexpr bool IsOffAds = false;
    static constexpr bool IsBuildMapMode = false;
    static constexpr bool IsRenderInsideSafeArea = true;
    static constexpr float ANGLE_CAMERA = 0;

    // Timing, touch and camera (seconds, world units).
    static constexpr float TIME_HIDE_POPUP_TEXT = 3;
    static constexpr float DelayEnterGame = 3.5f;
    static constexpr float deltaTimeDoubleClick = 0.4f;
    // Drag threshold at camera size 5; scaled by camera size / 5.
    static constexpr float MinDistanceDragObject = 0.09f;
    // Horizontal / vertical movement above which a drag counts as sideways.
    static constexpr float PercentXYDragObject = 0.2f;
    static constexpr float MaxDeltaTimeTouchSpawnItem = 0.45f;
    static constexpr float MaxDeltaDistanceTouchClick = 0.035f;
    static constexpr float MinDistanceConnectTool = 0.1f;
    static constexpr float MaxDeltaTimeTouchDragSelect = 0.5f;
    static constexpr float TimeScaleSlowMotion = 0.2f;
    static constexpr float DefaultFixedDeltaTime = 0.02f;
    static constexpr float MinZoomCamera = 0.5f;
    static constexpr float MaxZoomCamera = 5;
    static constexpr float DEFAULT_ZOOM_CAM_GAMEPLAY = 1.3f;
    // Reference screen size in pixels for interface scaling.
    static constexpr engine::Vec2 OriginScreenResolution{1100, 600};

    // Objects and humans.
    static constexpr float MinScaleObject = 0.3f;
    static constexpr float MaxScaleObject = 5;
    static constexpr float RadiusSyringeAutoFly = 1.5f;
    static constexpr float MinRangeHumanAutoAttack = 3;
    static constexpr float MaxRangeHumanAutoAttack = 8;
    static constexpr engine::Rgba8 ColorHighlightYellow{255, 255, 0, 50};
    static constexpr engine::Rgba8 ColorHighlightBlue{0, 104, 255, 90};
    static constexpr engine::Rgba8 ColorOffBloom{255, 255, 255, 255};
    // Filled by the game data manager while it reads the item table, in table order.
    static inline std::vector<ObjectId> itemsLiving;
    static inline std::vector<ObjectId> humansId;

    // Rating, spins and counters.
    static constexpr float TotalTimeInSecssionShowRate = 90;
    static constexpr float TotalTimePlayShowRate = 300;
    static constexpr int MAX_FREE_SPIN = 1;
    static constexpr int MAX_ADS_SPIN = 3;
    // Least seconds between two claims of a count-down reward, by the preference key that
    // stores the time of the last claim.
    static inline const std::map<std::string, int> IntervalCountDowns{{"FreeGoldWathReward", 30}};
    static constexpr float PARA_QUALITY_HIGH = 1.2f;
    static constexpr float PARA_QUALITY_MEDIUM = 1;
    static constexpr float PARA_QUALITY_LOW = 0.8f;

    // Mod editor and mob files.
    // The folder of mob files; GameMgr sets it first thing when it wakes (see ModFileFolder).
    static inline std::string PathSaveModFile;
    // Subfolder of the persistent data folder that holds the mob files.
    static constexpr const char* ModFileFolder = "ModFiles";
    static constexpr IntPoint MaxSizeIconMod{256, 256};
    static constexpr IntPoint MaxSizeItemMod{64, 64};
    static constexpr float MIN_ZOOM_MOD_EDITOR = 0.1f;
    static constexpr float MAX_ZOOM_MOD_EDITOR = 1;
    static constexpr float DEFAULT_ZOOM_MOD_EDITOR = 0.35f;
    static constexpr float MIN_SCALE_TEXTURE_MOD = 0.15f;
    static constexpr float MAX_SCALE_TEXTURE_MOD = 1.85f;
    // The eight neighbour cells of a pixel, in the order the pixel tests walk them.
    static inline const std::vector<IntPoint> IndexsAroundTile{{-1, 1}, {-1, 0}, {-1, -1}, {1, 1},
                                                               {1, 0},  {1, -1}, {0, -1},  {0, 1}};

    // Web addresses.
    static constexpr const char* LINK_RATE_ANDROID = "https://play.google.com/store/apps/details?id=com.quillon.tumblewick";
    static constexpr const char* LINK_RATE_IOS = "https://apps.apple.com/app/tumblewick/id0000000000";
    static constexpr const char* LinkTermOfUse = "https://quillon.games/tumblewick/terms-of-use";
    static constexpr const char* LinkPrivacyPolicy = "https://quillon.games/tumblewick/privacy-policy";
    // The store page the rating popup opens: the "storePage" service setting, the address the
    // platform's store link uses too, so the two never disagree.
    static std::string GetRateLink() { return engine::ServiceSettings::Current().storePageUrl; }

    // Action menus per catalogue category, in menu order; the mini lists are the short bar
    // shown while an object of that category is held. Power and Tool have none.
    static inline const std::vector<ObjectAction> actionLiving{
        ObjectAction::Active,       ObjectAction::AutoAttack, ObjectAction::Controll, ObjectAction::ChangeGravity,
        ObjectAction::Flip,         ObjectAction::Resize,     ObjectAction::CameraFollow, ObjectAction::SetTeam,
        ObjectAction::Freeze,       ObjectAction::Clean,      ObjectAction::Walk,     ObjectAction::Sit,
        ObjectAction::CleanAnim};
    static inline const std::vector<ObjectAction> miniActionLiving{ObjectAction::Freeze};
    static inline const std::vector<ObjectAction> actionStabbing{
        ObjectAction::Active, ObjectAction::Freeze, ObjectAction::ChangeGravity, ObjectAction::CameraFollow,
        ObjectAction::Flip,   ObjectAction::Resize, ObjectAction::Clean};
    static inline const std::vector<ObjectAction> miniActionStabbing{ObjectAction::Active, ObjectAction::Freeze,
                                                                      ObjectAction::QuickHoldWeapon};
    static inline const std::vector<ObjectAction> actionFireArm{
        ObjectAction::Active, ObjectAction::AutoAim, ObjectAction::Freeze, ObjectAction::ChangeGravity,
        ObjectAction::CameraFollow, ObjectAction::Flip, ObjectAction::Resize, ObjectAction::Clean};
    static inline const std::vector<ObjectAction> miniActionFireArm{ObjectAction::Active, ObjectAction::AutoAim,
                                                                     ObjectAction::Freeze, ObjectAction::QuickHoldWeapon};
    static inline const std::vector<ObjectAction> actionExplosive{
        ObjectAction::Active, ObjectAction::Freeze, ObjectAction::ChangeGravity, ObjectAction::CameraFollow,
        ObjectAction::Flip,   ObjectAction::Resize, ObjectAction::Clean};
    static inline const std::vector<ObjectAction> miniActionExplosive{ObjectAction::Active, ObjectAction::Freeze};
    static inline const std::vector<ObjectAction> actionMaterial{
        ObjectAction::Freeze, ObjectAction::ChangeGravity, ObjectAction::CameraFollow,
        ObjectAction::Flip,   ObjectAction::Resize,        ObjectAction::Clean};
    static inline const std::vector<ObjectAction> miniActionMaterial{ObjectAction::Freeze};
    static inline const std::vector<ObjectAction> actionChemical{
        ObjectAction::Active, ObjectAction::Freeze, ObjectAction::ChangeGravity, ObjectAction::CameraFollow,
        ObjectAction::Flip,   ObjectAction::Resize, ObjectAction::Clean};
    static inline const std::vector<ObjectAction> miniActionChemical{ObjectAction::Active, ObjectAction::Freeze};
    static inline const std::vector<ObjectAction> actionVehicle{
        ObjectAction::Active, ObjectAction::Freeze, ObjectAction::ChangeGravity, ObjectAction::CameraFollow,
        ObjectAction::Flip,   ObjectAction::Resize, ObjectAction::Clean};
    static inline const std::vector<ObjectAction> miniActionVehicle{ObjectAction::Active, ObjectAction::Freeze};
    static inline const std::vector<ObjectAction> actionClothes{
        ObjectAction::Freeze, ObjectAction::ChangeGravity, ObjectAction::CameraFollow,
        ObjectAction::Flip,   ObjectAction::Resize,        ObjectAction::Clean};
    static inline const std::vector<ObjectAction> miniActionClothes{ObjectAction::Freeze};
    static inline const std::vector<ObjectAction> actionMechanics{
        ObjectAction::Active, ObjectAction::Freeze, ObjectAction::ChangeGravity, ObjectAction::CameraFollow,
        ObjectAction::Flip,   ObjectAction::Resize, ObjectAction::Clean};
    static inline const std::vector<ObjectAction> miniActionMechanics{ObjectAction::Active, ObjectAction::Freeze};

    // Order of the categories in the action menu (higher first).
    static inline const std::map<CategoryId, int> PriorityMenuActionCategory{
        {CategoryId::Material, 0},  {CategoryId::Clothes, 1},   {CategoryId::Vehicle, 2},
        {CategoryId::Mechanics, 3}, {CategoryId::Chemical, 4},  {CategoryId::Explosive, 5},
        {CategoryId::Stabbing, 6},  {CategoryId::FireArm, 7},   {CategoryId::Living, 8}};

    // The text of each tutorial page.
    static inline const std::map<TutorialType, std::string> DescriptionTutorials{
        {TutorialType::DropItem, "Select item and tap to drop object"},
        {TutorialType::HoldAndUseMiniBar, "Hold the item and use mini action"},
        {TutorialType::ShowMenuAction, "Double tap to character/item show menu action"},
        {TutorialType::HumanHoldWeapon, "Double tap to character/item and click active"},
        {TutorialType::MultilSelect, "Hold in 0.5s and drag to select multil object"},
        {TutorialType::HumanAutoAttack, "Double tap to character and click Auto attack"},
        {TutorialType::UseConnectTool, "Create links by selecting wire and pointing at items"},
        {TutorialType::ResizeObject, "Double tap to character/item and click resize"},
        {TutorialType::UsePower, "Choose power and click on map to use"},
        {TutorialType::ActiveSyringe, "Move syringe nearby tomato man and active to fly target"},
        {TutorialType::WearClothes, "Move clothes trigger human to wear it"},
        {TutorialType::UseYonduArrow, "Human can hold and active it to attack other living."}};
};

}  // namespace Tumblewick
