#pragma once
// The live world: everything the player puts on a map. GameplayMgr sits on the main scene's
// "Gameplay" object beside the main camera and the fixed camera, wakes once with the start-up
// and registers itself as GameMgr::instance->gameplayMgr; the scene switcher enters a map
// through EnterGame and clears it again through ResetGame.
//
// It keeps
// - the registry of every placed object (allObjects, in placement order, each with the id a
//   saved map records for it) and the living things among them (livingObjects);
// - the 13 collision layers that keep each ragdoll human apart from the others, handed out
//   from the front of layerHumanAvailables and returned to its end;
// - the current map and the box around its colliders, the catalogue choice, the selection,
//   the held object with its hold joint, and the camera's pan and follow;
// - the world queries (nearest living thing of another side, nearest human, object by saved
//   name) that turrets, weapons and creatures call every frame. They walk livingObjects
//   without allocating.
//
// The code is split by topic: GameplayMgr.cpp (life cycle, registry, queries),
// GameplayMgrSelection.cpp (touch handlers, selection, holding), GameplayMgrCamera.cpp (pan
// and follow), GameplayMgrSpawn.cpp (placing items and connecting tools) and
// GameplayMgrSaveLoad.cpp (saved maps) and GameplayMgrTouch.cpp (the touch input loop: what a
// finger going down means, the drag-out of a catalogue item, the pinch and wheel zoom).
//
// Destroying an object does not take it out of the lists; every walk skips destroyed entries.
// Nearest-object searches let the later entry win a tie.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "game/core/data/CategoryId.h"
#include "game/core/data/DataMobFile.h"
#include "game/core/data/EnumKey.h"
#include "game/core/data/ObjectId.h"
#include "game/core/data/TeamType.h"
#include "game/core/startup/TutorialType.h"
#include "game/world/LivingObjects.h"
#include "game/world/PointerDownResult.h"
#include "game/world/TouchState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RelativeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"

namespace Tumblewick {

class HumanController;
class IObjectActions;
class IObjectItem;
class RectMultilSelectController;
struct ModelObjectData;
struct MapLoadReport;

// What the live world asks of the gameplay screen. Until that screen links these, an empty
// hook answers "no menu shown" and "not mirrored", and the others do nothing.
struct GameplayScreenLinks {
    // An object's action menu is shown: nothing new is placed while it is.
    std::function<bool()> isShowingMenuAction;
    // Shows the action menu of a category for objectSelected.
    std::function<void(CategoryId)> showMenuAction;
    std::function<void()> hideMenuAction;
    // Shows the mini-action bar of a category for the object the finger holds.
    std::function<void(CategoryId, IObjectActions*, IObjectItem*)> showMenuMiniAction;
    std::function<void()> hideMenuMiniAction;
    // Hides every setting panel (resize, gravity, attack range, team).
    std::function<void()> hideAllMenuControll;
    std::function<void()> hideMenuActionAndMenuItem;
    std::function<void()> forceShowMenuItem;
    // The player chose to spawn items of that category mirrored.
    std::function<bool(CategoryId)> categoryFlipStatus;
    // Opens the tutorial screen on that page; while empty the tutorial screen itself is shown
    // (UITutorial::Open, without its navigation).
    std::function<void(TutorialType)> showTutorialPage;
};

class GameplayMgr : public engine::Component {
public:
    // The fixed camera is a setting of the scene.
    TW_COMPONENT(GameplayMgr, camStatic)

    using TouchState = ::Tumblewick::TouchState;

    static constexpr int kHumanLayerCount = 13;
    // The collision layers reserved for humans, in the order they are handed out.
    static constexpr std::array<const char*, kHumanLayerCount> kHumanLayerNames{
        "Human1", "Human2", "Human3", "Human4",  "Human5",  "Human6", "Human7",
        "Human8", "Human9", "Human10", "Human11", "Human12", "Human13"};
    // Name of the object that carries the drag target's body.
    static constexpr const char* kDragTargetName = "GameplayDragTarget";
    // The toast shown when every human layer is in use.
    static constexpr const char* kToastNoFreeHumanLayer = "No room for another character: remove one first";
    // The analytics event logged for every item placed by a tap, and its parameter.
    static constexpr const char* kEventSpawnItem = "spawn_item";
    static constexpr const char* kEventSpawnItemParam = "item";
    // Hold joint settings.
    static constexpr float kHoldMaxForce = 100000;
    static constexpr float kHoldCorrectionScale = 0.2f;
    // Move steps: targets closer than this stay where they are; farther ones move 80 % of the
    // way each step.
    static constexpr float kFollowDeadZone = 0.03f;
    static constexpr float kFollowFraction = 0.8f;
    // While paused, a held object is not moved onto the finger within this of ground.
    static constexpr float kPausedGroundRadius = 0.02f;
    // Radius of the circle that picks a selectable object under the finger.
    static constexpr float kPickRadius = 0.12f;
    // The camera's depth while it is moved here.
    static constexpr float kCameraZ = -10;
    // Each follow step eases the camera this much of the way to the followed objects.
    static constexpr float kCamFollowFraction = 0.9f;
    // Tries of SpawnItemRandomPos before it gives up.
    static constexpr int kRandomPosAttempts = 25;

    GameplayMgr();
    ~GameplayMgr() override;

    // --- fields, in declared order ---
    // Kinematic body on a bare scene object made at wake; the held object is pulled toward it.
    engine::Ref<engine::Rigidbody2D> rigiTarget;
    engine::Ref<engine::Camera> mainCam;
    PointerDownResult resultPointerDown = PointerDownResult::None;
    // The layer numbers of kHumanLayerNames.
    std::array<int, kHumanLayerCount> configLayerHuman{};
    // Human layers not in use: the first is handed out next, returned layers go to the end.
    std::vector<int> layerHumanAvailables;
    // The item of the catalogue button the finger went down on.
    ObjectId objectID = ObjectId::None;
    // The current map: a pooled copy of the map template.
    engine::Ref<engine::GameObject> goMap;
    // Corners of the box around the map's colliders and the world origin.
    engine::Vec2 minBoundMap, maxBoundMap;
    // Screen width / height, taken at wake.
    float screenRatio = 1;
    // A second camera that never moves: touch positions for panning and pinching go through it.
    engine::Ref<engine::Camera> camStatic;
    LivingObjects livingObjects;
    // Everything placed, in placement order, with its id: an ObjectId for catalogue items and
    // tools, a PrefabKey for template copies, or an empty key for objects registered only to be
    // cleared with the rest (a saved map leaves those out).
    engine::OrderedMap<engine::Ref<engine::GameObject>, EnumKey> allObjects;
    // The selected object, whose action menu is shown.
    engine::Ref<engine::GameObject> objectSelected;
    // The object the finger last took hold of.
    engine::Ref<engine::GameObject> holdingObject;
    // The object of the last touch and when it was (game time), for double taps.
    engine::Ref<engine::GameObject> lastObjectSelected;
    float lastTimeObjectSelected = 0;
    bool isCamFollowingObject = false;
    CategoryId categorySelected = CategoryId::Living;
    // The creature file of the catalogue button the finger went down on (none for a
    // catalogue item): what a drag-out from that button applies to the new object.
    std::shared_ptr<DataMobFile> mobFileItemUI;
    // The chosen catalogue item; None when nothing is chosen.
    ObjectId itemSelected = ObjectId::None;
    // The custom creature chosen from the mob list, applied to what is spawned.
    std::shared_ptr<DataMobFile> mobFileSelected;
    // The preview line of a connecting tool while it is drawn.
    engine::Ref<engine::Transform> lineConnectPreview;
    // The temporary object of a power while the finger is down.
    engine::Ref<engine::GameObject> itemPowerTemp;
    // The multi-select rectangle (with its RectMultilSelectController).
    engine::Ref<engine::SpriteRenderer> rectangeMultilSelect;
    // The selected objects; a single selection is kept here too. Entries may be destroyed.
    std::vector<engine::Ref<engine::GameObject>> multilObjectSelected;
    engine::RoutineHandle corouCamFollow;
    // The human the player controls through the on-screen pad.
    engine::Ref<HumanController> humanSelected;
    engine::RoutineHandle corouInputAction;
    // The joint that drags the held object, or none.
    engine::Ref<engine::RelativeJoint2D> relativeJointHoldObject;

    // While a saved map is loading: the objects this load has made. GetObjectInMap looks among
    // them first, so links restored by name attach to the loaded objects, not to older ones of
    // the same name. The loader fills it and empties it when it is done.
    std::vector<engine::Ref<engine::GameObject>> objectsOfLoad;

    // What the live world asks of the gameplay screen.
    GameplayScreenLinks screen;
    // Replaces one frame of the touch input routine, run with the routine's own touch record
    // (a test or a tool driving the world by hand); while empty the routine runs the touch
    // input loop of GameplayMgrTouch.cpp.
    std::function<void(GameplayMgr&, TouchState&)> touchInputStep;

    // --- life cycle ---
    void OnCreated() override;
    // Adds (removes) the pause handler, which destroys the hold joint, and a resume handler
    // that does nothing.
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    // Logs what is on the map as the program ends: each registered object's id, position and
    // height above the ground below it ("Live world at quit: Item.Wood at (1.20, -1.75), 0.25
    // above the ground").
    void OnAppQuit() override;
    static constexpr const char* kLogAtQuit = "Live world at quit: ";

    // Resets, spawns the map template of that MapSlot value through the pool at the origin,
    // takes the bounds from its colliders and starts the input routine.
    void EnterGame(int map);
    // Run flags off (no pause, no slow motion), time scale 1, everything cleared, no item
    // chosen, follow and routines stopped, the preview line destroyed, the map back in its
    // pool. The category, the mob file, the selection, humanSelected and the hold joint stay.
    void ResetGame();
    // Destroys every registered object, refills the human layers from configLayerHuman in its
    // order, raises onResetGame, empties the registry.
    void ClearEverything();
    // Destroys every living thing that still exists and refills the human layers; the lists
    // and the registry stay as they are.
    void ClearLiving();
    // Removes the last thing placed (destroyed entries at the end are dropped first); a human
    // gives its layer back.
    void Undo();
    // (Re)starts the touch input routine on this component.
    void StartCheckInputAction();
    void StopCheckInputAction();
    // The catalogue choice; the first form forgets the mob file.
    void ClickItem(CategoryId category, ObjectId item);
    void ClickItem(CategoryId category, ObjectId item, std::shared_ptr<DataMobFile> mobFile);
    // The finger went down (up) on a catalogue button. The second form is a custom
    // creature's button: a drag-out from it brings that creature (mobFileItemUI).
    void OnPointerDownItem(ObjectId item);
    void OnPointerDownItem(ObjectId item, std::shared_ptr<DataMobFile> mobFile);
    void OnPointerUpItem(ObjectId item);
    // Lets the held object fall free: the hold joint goes and the touch does nothing more.
    void ForceDropObject();

    // --- registry ---
    // Registers the object under the id unless it is registered already (the first id stays).
    void AddObjectToList(engine::GameObject* object, EnumKey id = {});
    // Unregisters the object; a human that was registered gives its own layer (initLayer)
    // back. livingObjects is left as it is.
    void RemoveObjectToList(engine::GameObject* object);

    // --- world queries (2D distances between transform positions; destroyed entries skipped) ---
    // Nearest living thing within range, not exclude, not of the side to avoid (None avoids no
    // side), not dead when skipDead.
    engine::Transform* FindNearestLiveObject(engine::Transform* from, float range, engine::GameObject* exclude,
                                             TeamType teamAvoid, bool skipDead);
    // The same without the side test; onlyInFront keeps the side the from object faces.
    engine::Transform* FindNearestLiveObject(engine::Transform* from, float range, engine::GameObject* exclude,
                                             bool skipDead, bool onlyInFront);
    // Nearest living human in range; when none lives, the nearest human of any state in range.
    engine::Transform* FindNearestHuman(engine::Transform* from, float range);
    // Nearest living human in range, not exclude, not of the side to avoid.
    engine::Transform* FindNearestHumanLive(engine::Transform* from, float range, engine::GameObject* exclude,
                                            TeamType teamAvoid);
    // The placed object of that item nearest the point within radius (one overlap query).
    engine::GameObject* FindObjectNearest(ObjectId item, engine::Vec2 point, float radius);
    // "name": the first registered object of that name. "name/child" (middle parts ignored):
    // that object's direct child of the last part's name. Null when nothing matches.
    engine::GameObject* GetObjectInMap(std::string_view path);
    int CountObjectsOfCategory(CategoryId category);
    int CountObjectsOfItem(ObjectId item);

    // --- selection, holding and dragging (GameplayMgrSelection.cpp) ---
    // The finger moved or was lifted. The touch forms read touch 0, the mouse forms the mouse
    // pointer; the At forms take the screen position directly.
    void OnTouchMove(TouchState& s);
    void OnMouseMove(TouchState& s);
    void OnTouchMoveAt(TouchState& s, engine::Vec2 screenPos);
    void OnTouchUp(TouchState& s);
    void OnMouseUp(TouchState& s);
    void OnTouchUpAt(TouchState& s, engine::Vec2 screenPos);
    // The first selectable under a circle of radius 0.12 at the point.
    engine::RaycastHit2D PickSelectableAt(engine::Vec3 point);
    void ClearMultiSelection();
    void DeselectAll();
    void ShowSelectedObjectMenu();
    void SelectPriorityObject();
    int GetTotalHumanSelected();
    void DestroyObjectSelected();
    // The controller of the multi-select rectangle, or null.
    RectMultilSelectController* RectController() const;

    // --- the touch input loop (GameplayMgrTouch.cpp) ---
    // Real seconds between the finger going down on a catalogue button and the drag-out test.
    static constexpr float kDragOutWait = 0.1f;
    // World units of finger spread (through the fixed camera) per unit of orthographic size;
    // negative: spreading the fingers zooms in.
    static constexpr float kPinchDivisor = -1.5f;
    // Orthographic size one wheel notch takes off (wheel up zooms in).
    static constexpr float kWheelZoomStep = 0.25f;
    // The log line of a touch the system took away.
    static constexpr const char* kLogTouchCancelled = "Touch cancelled by the system: ended where it was";
    // Starts the loop driven by the mouse pointer instead of touch 0 (no pinch, no finger ids,
    // no advertisement release). The desktop does not need it: there the left button is
    // touch 0 and the touch loop serves the mouse.
    void StartCheckMouseInputAction();
    // The finger went down at a screen point: grabs, selects, pans or places a power.
    // overInterface: the point is over the interface. Returns true when the finger went down
    // on a catalogue button and the drag-out test is due kDragOutWait later.
    bool TouchDownAt(TouchState& s, engine::Vec2 screenPos, bool overInterface);
    // The drag-out test with the finger now at a screen point: a quick move to the right
    // brings a new item out under the finger.
    void DragOutTestAt(TouchState& s, engine::Vec2 screenPos);
    // Sets the main camera's orthographic size, kept within [MinZoomCamera, MaxZoomCamera].
    void SetCameraZoom(float size);
    // One frame of wheel: zooms when the pointer is over the map (over the interface the wheel
    // belongs to the interface, the catalogue's scrolling list for one).
    void WheelZoomStep();

    // --- camera (GameplayMgrCamera.cpp) ---
    void MakeCameraFollow(std::vector<engine::Ref<engine::GameObject>> targets);
    void DisableCamFollow();

    // --- spawning and connecting (GameplayMgrSpawn.cpp) ---
    // A tap on the map places the chosen item, unless refused.
    void SpawnSelectedItemAt(engine::Vec2 point);
    void SpawnPowerPreview(engine::Vec2 point);
    void ReleasePowerPreview();
    // Places the item at a free random point near the middle of the view (25 tries).
    void SpawnItemRandomPos(ObjectId item);
    // The player drew a connection from hit a to hit b (empty: a fixed point) released at p.
    void CreateToolConnection(const engine::RaycastHit2D& a, const engine::RaycastHit2D& b, engine::Vec2 releasePoint);
    // A saved connection rebuilt: the joint on from, to to (or to the fixed point when to is
    // null), handed to the given tool object. Spawns and registers nothing.
    void MakeConnection2Object(ObjectId tool, engine::GameObject* toolObject, engine::Transform* from,
                               engine::Transform* to, engine::Vec2 anchor, engine::Vec2 connectedAnchor,
                               engine::Vec2 point);
    void ShowNoFreeHumanLayerToast();

    // --- saving and loading a map (GameplayMgrSaveLoad.cpp; the results are declared in
    // game/mods/maps/SaveLoadMapMgr.h) ---
    // Keeps the registry in the slot. False when it could not be written (logged); the slot's
    // old file stays as it was.
    bool SavecurrentMap(int slot);
    // Adds the slot's saved objects to the map; a slot without a file does nothing.
    MapLoadReport LoadMap(int slot);
    // Makes one saved catalogue item at its saved pose and registers it; null (logged) when the
    // record names no item with a template, or a living item finds every human layer in use.
    engine::GameObject* SpawnSavedObject(const ModelObjectData& record);

    // --- helpers shared by the parts of the live world and the map loader ---
    // The scene object a hit names (its body's object, else its collider's), or null.
    static engine::GameObject* HitObject(const engine::RaycastHit2D& hit);
    // The point lies in ground (a zero-length ray on the ground layers hits).
    static bool IsInsideGround(engine::Vec2 point);
    // Takes a human layer out of the free list (the value, wherever it is).
    void TakeHumanLayer(int layer);
    // Gives a human's own layer back to the end of the free list, unless it is there already
    // or is not a human layer.
    void ReturnHumanLayer(int layer);
    // Gives back the layer of a human that was registered; does nothing for anything else.
    // Returns whether the object was registered.
    bool UnregisterReturningLayer(engine::GameObject* object);

private:
    engine::Routine TouchInputRoutine();
    engine::Routine MouseInputRoutine();
    engine::Routine CamFollowRoutine(std::vector<engine::Ref<engine::GameObject>> targets);
    void PanStep(TouchState& s, engine::Vec2 screenPos);
    void DestroyHoldJoint();
    void RefillHumanLayers();
    void OpenTutorialPage(TutorialType page);
    void TutorialAfterLivingSpawn();
    void TutorialAfterItemSpawn(ObjectId item, CategoryId category);
    void SpawnRandomAt(ObjectId item, engine::Vec2 point);
    bool IsPaused() const;
    engine::Vec2 FingerWorld(engine::Vec2 screenPos) const;

    engine::EventToken pauseToken_;
    engine::EventToken resumeToken_;
};

}  // namespace Tumblewick
