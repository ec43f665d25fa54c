// The live world's data and life cycle: wake, entering a map, resetting, the registry with the
// human layer pool, the catalogue choice, and the world queries.
#include "game/world/GameplayMgr.h"
#include <algorithm>
#include <cstdio>
#include "game/core/assets/PrefabKey.h"
#include "game/core/assets/PrefabMgr.h"
#include "game/core/events/GameEvents.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/GeneralVariables.h"
#include "game/core/startup/MapSlot.h"
#include "game/core/startup/SceneMgr.h"
#include "game/core/utils/GameLayers.h"
#include "game/core/utils/GameUtils.h"
#include "game/objects/base/IObjectItem.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/ui/controls/RectMultilSelectController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Screen.h"

namespace Tumblewick {

GameplayMgr::GameplayMgr() {
    // Makes room but adds no layer: the list is filled by RefillHumanLayers, which EnterGame
    // reaches through ResetGame.
    layerHumanAvailables.reserve(kHumanLayerCount);
    // -1 stands for no layer until OnCreated has looked the names up.
    configLayerHuman.fill(-1);
}

GameplayMgr::~GameplayMgr() = default;

// ------------------------------------------------------------------ life cycle

void GameplayMgr::OnCreated() {
    // 1: the human layers, in the order they are handed out.
    for (int i = 0; i < kHumanLayerCount; ++i) configLayerHuman[static_cast<size_t>(i)] = engine::Layers::NameToLayer(kHumanLayerNames[static_cast<size_t>(i)]);

    // 2: the root's reference, and the scene switcher's way into the world. The links answer
    // through the root, so a manager that has gone is never called.
    GameMgr* game = GameMgr::instance;
    if (game) {
        game->gameplayMgr = this;
        if (game->sceneMgr) {
            game->sceneMgr->worldLinks.resetGame = [] {
                if (GameMgr::instance && GameMgr::instance->gameplayMgr) GameMgr::instance->gameplayMgr->ResetGame();
            };
            game->sceneMgr->worldLinks.enterGame = [](int map) {
                if (GameMgr::instance && GameMgr::instance->gameplayMgr) GameMgr::instance->gameplayMgr->EnterGame(map);
            };
        }
    } else {
        engine::Log::Warning("GameplayMgr woke without the game's root; the scene switcher cannot reach it", gameObject());
    }

    // 3
    screenRatio = static_cast<float>(engine::Screen::width()) / static_cast<float>(std::max(1, engine::Screen::height()));

    // 4: the drag target. It and the rectangle below live as long as this manager, which
    // survives scene loads with the root.
    engine::GameObject* target = engine::CreateObject(kDragTargetName);
    engine::DontDestroyOnLoad(target);
    auto* body = target->AddComponent<engine::Rigidbody2D>();
    // A kinematic body does not answer to forces or gravity, so the target stays where it is put.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    rigiTarget = body;

    // 5: the cameras.
    mainCam = game && game->mainCamera ? game->mainCamera.Get() : engine::Camera::main();
    if (!mainCam) engine::Log::Error("GameplayMgr: no main camera to move", gameObject());
    // Copied once, at waking; a later change of the main camera's size does not reach the fixed
    // camera from here.
    if (camStatic && mainCam) camStatic->SetOrthographicSize(mainCam->orthographicSize());
    if (!camStatic) engine::Log::Error("GameplayMgr: no fixed camera (camStatic) is set; panning stays off", gameObject());

    // 6: the multi-select rectangle, an ordinary copy kept hidden until a long press.
    engine::GameObject* rectPrefab =
        game && game->prefabMgr ? game->prefabMgr->GetPrefab(EnumKey(PrefabKey::RectangeMultilSelect)) : nullptr;
    // Without the template rectangeMultilSelect stays empty, which OnDestroyed allows for.
    if (rectPrefab) {
        engine::GameObject* rect = engine::Instantiate(rectPrefab);
        engine::DontDestroyOnLoad(rect);
        // The argument true takes in inactive children, so the sprite is found even when the
        // template has it switched off.
        rectangeMultilSelect = rect->GetComponentInChildren<engine::SpriteRenderer>(true);
        if (auto* controller = rect->GetComponent<RectMultilSelectController>()) controller->isIgnoreTrigger = true;
        else engine::Log::Error("GameplayMgr: the multi-select rectangle has no RectMultilSelectController", rect);
        rect->SetActive(false);
    }
}

void GameplayMgr::OnEnabled() {
    GameMgr* game = GameMgr::instance;
    if (!game || !game->gameEvents) return;
    // A pause lets go of the held object. The token is kept because OnDisabled needs it to remove
    // exactly this listener; without the removal each new enabling would add another.
    pauseToken_ = game->gameEvents->onPauseGame.Add(engine::WeakRef(this), [this] { DestroyHoldJoint(); });
    // Resuming changes nothing here: an object dropped by the pause is not picked up again.
    resumeToken_ = game->gameEvents->onResumeGame.Add(engine::WeakRef(this), [] {});
}

void GameplayMgr::OnDisabled() {
    GameMgr* game = GameMgr::instance;
    if (!game || !game->gameEvents) return;
    game->gameEvents->onPauseGame.Remove(pauseToken_);
    game->gameEvents->onResumeGame.Remove(resumeToken_);
}

void GameplayMgr::OnDestroyed() {
    // This object and the rectangle were told to outlive scene loads, so a scene change does not
    // remove them and the manager does it here.
    if (rigiTarget) engine::Destroy(rigiTarget->gameObject());
    // The field holds the sprite, which may sit on a child, so the climb to the topmost parent
    // finds the whole copy. Putting the rectangle under another object would make that object go
    // with it.
    if (rectangeMultilSelect) {
        engine::GameObject* rect = rectangeMultilSelect->gameObject();
        while (rect->parent()) rect = rect->parent();
        engine::Destroy(rect);
    }
    GameMgr* game = GameMgr::instance;
    // Cleared only if the root still names this manager, so that one registered since keeps its
    // place.
    if (game && game->gameplayMgr.Get() == this) game->gameplayMgr.Reset();
}

// The reset comes first so that the old objects and map are gone before the new map is spawned and
// measured. Input starts last, once the bounds are known, and has to be started here because the
// reset stops every coroutine of the manager.
void GameplayMgr::EnterGame(int map) {
    // 1
    ResetGame();
    // 2
    GameMgr* game = GameMgr::instance;
    // The map number is used directly as a MapSlot value, whose key names the template.
    engine::GameObject* prefab = game && game->prefabMgr
                                     ? game->prefabMgr->GetPrefab(EnumKey(static_cast<MapSlot>(map)))
                                     : nullptr;
    if (prefab) goMap = ObjectPool::Spawn(prefab, engine::Vec3{0, 0, 0}, 0);
    else engine::Log::Error("GameplayMgr: map " + std::to_string(map) + " has no template; the map stays empty", gameObject());
    // 3-4: a box grown from the origin over every collider on an active object.
    engine::Bounds box;
    if (goMap) {
        for (engine::Collider2D* collider : goMap->GetComponentsInChildren<engine::Collider2D>(false)) {
            // A switched-off collider takes no room in the world.
            if (!collider->enabled()) continue;
            // With colliders reaching from x 4 to x 9, the box runs from 0 to 9, because the
            // origin stays inside it.
            box.Encapsulate(collider->bounds());
        }
    }
    // With no collider to measure, both corners remain at the origin.
    minBoundMap = box.min;
    maxBoundMap = box.max;
    // 5
    StartCheckInputAction();
}

// Brings the world back to an empty, running state without starting a new one: input stays off
// until StartCheckInputAction is called. Objects are destroyed before the lists are emptied,
// because ClearEverything finds them through allObjects.
void GameplayMgr::ResetGame() {
    GameMgr* game = GameMgr::instance;
    // 1-2
    if (game && game->generalVariables) {
        game->generalVariables->isPauseGame = false;
        game->generalVariables->isSlowMotion = false;
    }
    // Set together with the two flags above, so that a pause or slow motion from the last game
    // does not carry on at its old speed.
    GameUtils::SetTimeScale(1);
    // 3-5
    ClearEverything();
    itemSelected = ObjectId::None;
    // ClearEverything destroys by way of allObjects and leaves this list as it is, so it is
    // emptied here.
    livingObjects.clear();
    allObjects.Clear();
    objectSelected.Reset();
    // 6-7
    if (corouCamFollow) StopCoroutine(corouCamFollow);
    // A routine that is stopped from outside does not reach its own end, so its flag is cleared by
    // hand.
    isCamFollowingObject = false;
    // This ends the input routine as well, not just the camera's.
    StopAllCoroutines();
    // 8-10
    if (lineConnectPreview) engine::Destroy(lineConnectPreview->gameObject());
    lineConnectPreview.Reset();
    resultPointerDown = PointerDownResult::None;
    // The map goes back to the pool instead of being destroyed, so entering a map can use the copy
    // again.
    if (goMap) ObjectPool::Despawn(goMap.Get(), false);
}

void GameplayMgr::ClearEverything() {
    for (auto& [object, id] : allObjects) engine::Destroy(object.Get());
    // Every registered human goes, so the layers are freed in one step and not one by one. A human
    // that unregisters later is no longer in allObjects, and its layer is not returned a second
    // time.
    RefillHumanLayers();
    GameMgr* game = GameMgr::instance;
    // Raised before the registry is emptied, so listeners can still find the old entries during
    // the event.
    if (game && game->gameEvents && game->gameEvents->onResetGame.Count() > 0) game->gameEvents->onResetGame.Raise();
    allObjects.Clear();
}

void GameplayMgr::ClearLiving() {
    // Destroys the objects but takes no entry out of livingObjects or allObjects itself. As the
    // humans are among the living, all layers are made free at once afterwards.
    for (const auto& entry : livingObjects) engine::Destroy(entry.object.Get());
    RefillHumanLayers();
}

void GameplayMgr::RefillHumanLayers() {
    // Starting from an empty list puts each configured layer in once, in the order of
    // configLayerHuman, whatever was taken or returned before.
    layerHumanAvailables.clear();
    for (int layer : configLayerHuman) layerHumanAvailables.push_back(layer);
}

void GameplayMgr::Undo() {
    // The selection is given up first, as it may contain the object that is about to go.
    ClearMultiSelection();
    while (!allObjects.empty() && !std::prev(allObjects.end())->first) allObjects.Erase(std::prev(allObjects.end()));
    if (allObjects.empty()) return;
    // Entries at the end whose object is already gone have just been dropped, so this one still
    // exists. With A, B and a vanished C registered, one undo removes B and leaves A.
    auto last = std::prev(allObjects.end());
    engine::GameObject* object = last->first.Get();
    // The layer is returned here because the entry is erased below: a later
    // UnregisterReturningLayer for this object finds nothing and returns no layer.
    if (auto* human = object->GetComponent<HumanController>()) ReturnHumanLayer(human->initLayer);
    engine::Destroy(object);
    allObjects.Erase(last);
}

void GameplayMgr::StartCheckInputAction() {
    // Stops the earlier routine first, so that two of them do not handle the same touches.
    if (corouInputAction) StopCoroutine(corouInputAction);
    corouInputAction = StartCoroutine(TouchInputRoutine());
}

void GameplayMgr::StopCheckInputAction() {
    // The field keeps its handle; stopping a finished routine again does nothing.
    engine::RoutineHandle running = corouInputAction;
    if (running) StopCoroutine(running);
}

void GameplayMgr::OnAppQuit() {
    for (const auto& [object, id] : allObjects) {
        engine::GameObject* g = object.Get();
        if (!g) continue;
        const engine::Vec2 p = g->transform()->position().xy();
        // The ray goes straight down without a length limit and sees nothing but ground. The
        // distance counts from the object's position, not from its lower edge: at (1.5, 3) over
        // ground at height 0 the line ends in "at (1.50, 3.00), 3.00 above the ground".
        const engine::RaycastHit2D ground = engine::Physics2D::Raycast(
            p, engine::Vec2{0, -1}, engine::Physics2D::kInfinity, engine::QueryFilter2D(GameLayers::maskGround));
        char where[96];
        // snprintf stays within the buffer and cuts an overlong text short.
        std::snprintf(where, sizeof where, " at (%.2f, %.2f), ", p.x, p.y);
        std::string line = kLogAtQuit + id.ToText() + where;
        if (ground) {
            char height[32];
            std::snprintf(height, sizeof height, "%.2f", ground.distance);
            line += std::string(height) + " above the ground";
        } else {
            line += "no ground below";
        }
        engine::Log::Info(line, gameObject());
    }
}

void GameplayMgr::ClickItem(CategoryId category, ObjectId item) {
    // A plain item drops the mob file of an earlier choice, which would otherwise stay paired with
    // the new item.
    mobFileSelected.reset();
    categorySelected = category;
    itemSelected = item;
}

void GameplayMgr::ClickItem(CategoryId category, ObjectId item, std::shared_ptr<DataMobFile> mobFile) {
    mobFileSelected = std::move(mobFile);
    categorySelected = category;
    itemSelected = item;
}

void GameplayMgr::OnPointerDownItem(ObjectId item) {
    // The pressed item goes into objectID and leaves itemSelected alone, so a press by itself does
    // not change the choice that ClickItem makes.
    resultPointerDown = PointerDownResult::ItemUI;
    objectID = item;
    mobFileItemUI.reset();
}

void GameplayMgr::OnPointerDownItem(ObjectId item, std::shared_ptr<DataMobFile> mobFile) {
    // Has to come before the assignment, because the shorter overload clears mobFileItemUI and
    // would wipe the file just stored.
    OnPointerDownItem(item);
    mobFileItemUI = std::move(mobFile);
}

// The release needs no work here; resultPointerDown and objectID keep what the press set.
void GameplayMgr::OnPointerUpItem(ObjectId) {}

void GameplayMgr::ForceDropObject() {
    // With nothing held the pointer result stays as it is, so a press of another kind is not
    // cancelled.
    if (!relativeJointHoldObject) return;
    DestroyHoldJoint();
    resultPointerDown = PointerDownResult::None;
}

void GameplayMgr::DestroyHoldJoint() {
    if (engine::RelativeJoint2D* joint = relativeJointHoldObject.Get()) {
        // Switched off now, so the object is free from this moment, not only from the end of
        // the frame when the component goes.
        joint->SetEnabled(false);
        engine::Destroy(joint);
    }
    // Emptied at once, so a second call before the joint is really gone finds nothing to do.
    relativeJointHoldObject.Reset();
}

bool GameplayMgr::IsPaused() const {
    GameMgr* game = GameMgr::instance;
    // Without the root or its variables the world counts as running.
    return game && game->generalVariables && game->generalVariables->isPauseGame;
}

// ------------------------------------------------------------------ registry

void GameplayMgr::AddObjectToList(engine::GameObject* object, EnumKey id) {
    if (!object) return;
    allObjects.Add(engine::Ref<engine::GameObject>(object), id);
}

void GameplayMgr::RemoveObjectToList(engine::GameObject* object) { UnregisterReturningLayer(object); }

bool GameplayMgr::UnregisterReturningLayer(engine::GameObject* object) {
    // The removal decides the rest: an object that is not registered, or was already taken out,
    // gives false and returns no layer, so calling this twice does no harm.
    if (!object || !allObjects.Remove(engine::Ref<engine::GameObject>(object))) return false;
    if (auto* human = object->GetComponent<HumanController>()) ReturnHumanLayer(human->initLayer);
    return true;
}

void GameplayMgr::TakeHumanLayer(int layer) {
    auto it = std::find(layerHumanAvailables.begin(), layerHumanAvailables.end(), layer);
    // A layer that is not free is ignored. Erasing keeps the order of the remaining ones.
    if (it != layerHumanAvailables.end()) layerHumanAvailables.erase(it);
}

void GameplayMgr::ReturnHumanLayer(int layer) {
    // A human's own layer, whatever side it is on now; a layer that is free already (or is no
    // human layer at all) is not added.
    if (std::find(configLayerHuman.begin(), configLayerHuman.end(), layer) == configLayerHuman.end()) return;
    if (std::find(layerHumanAvailables.begin(), layerHumanAvailables.end(), layer) != layerHumanAvailables.end())
        return;
    // Goes to the end of the list: with 5 and 6 free, returning 4 gives 5, 6, 4. The configured
    // order comes back with the next refill.
    layerHumanAvailables.push_back(layer);
}

// ------------------------------------------------------------------ world queries

engine::Transform* GameplayMgr::FindNearestLiveObject(engine::Transform* from, float range, engine::GameObject* exclude,
                                                      TeamType teamAvoid, bool skipDead) {
    if (!from) return nullptr;
    const engine::Vec2 origin = from->position().xy();
    // One value serves as the limit and as the best distance so far. With a range of 10 and
    // objects at 8, 12 and 5, the first is taken, the second is beyond 8, and the third wins.
    float best = range;
    engine::Transform* result = nullptr;
    for (const LivingObjects::Entry& entry : livingObjects) {
        engine::GameObject* object = entry.object.Get();
        // The searcher is not left out by itself: if it is in livingObjects, the caller has to
        // pass it as exclude, or it finds itself at distance 0.
        if (!object || object == exclude) continue;
        engine::Transform* t = object->transform();
        const float d = engine::Vec2::Distance(origin, t->position().xy());
        // An object exactly at the range still counts, and of two equally near ones the later
        // entry wins.
        if (d > best) continue;
        ILiveObject* live = entry.live.Get();
        if (skipDead && live && live->IsDied()) continue;
        // TeamType::None switches the team test off. An entry without a live interface passes this
        // test and the one for the dead, since there is nothing to ask.
        if (teamAvoid != TeamType::None && live && live->GetTeamType() == teamAvoid) continue;
        result = t;
        best = d;
    }
    return result;
}

engine::Transform* GameplayMgr::FindNearestLiveObject(engine::Transform* from, float range, engine::GameObject* exclude,
                                                      bool skipDead, bool onlyInFront) {
    if (!from) return nullptr;
    const engine::Vec2 origin = from->position().xy();
    const float facing = from->localScale().x;
    float best = range;
    engine::Transform* result = nullptr;
    for (const LivingObjects::Entry& entry : livingObjects) {
        engine::GameObject* object = entry.object.Get();
        if (!object || object == exclude) continue;
        engine::Transform* t = object->transform();
        const engine::Vec2 p = t->position().xy();
        const float d = engine::Vec2::Distance(origin, p);
        if (d > best) continue;
        ILiveObject* live = entry.live.Get();
        if (skipDead && live && live->IsDied()) continue;
        // The product is positive when the target lies on the side the x scale points to. Facing
        // -1 from x 5, a target at 3 gives 2 and is kept, one at 7 gives -2 and is skipped. A
        // target straight above or below gives 0 and is skipped too.
        if (onlyInFront && !((p.x - origin.x) * facing > 0)) continue;
        result = t;
        best = d;
    }
    return result;
}

engine::Transform* GameplayMgr::FindNearestHuman(engine::Transform* from, float range) {
    if (!from) return nullptr;
    const engine::Vec2 origin = from->position().xy();
    // Two searches share one pass, each with its own shrinking limit, so a near corpse does not
    // hide a living human further away.
    float bestAny = range, bestAlive = range;
    engine::Transform* any = nullptr;
    engine::Transform* alive = nullptr;
    for (const LivingObjects::Entry& entry : livingObjects) {
        engine::GameObject* object = entry.object.Get();
        HumanController* human = entry.human.Get();
        if (!object || !human) continue;
        engine::Transform* t = object->transform();
        const float d = engine::Vec2::Distance(origin, t->position().xy());
        if (d <= bestAny) {
            any = t;
            bestAny = d;
        }
        if (!human->IsDied() && d <= bestAlive) {
            alive = t;
            bestAlive = d;
        }
    }
    // With a dead human at 2 and a living one at 7, both in range, the living one is returned. The
    // nearest dead one is the answer when nobody in range is alive. There is no exclude here, so a
    // registered human that asks finds itself.
    return alive ? alive : any;
}

engine::Transform* GameplayMgr::FindNearestHumanLive(engine::Transform* from, float range, engine::GameObject* exclude,
                                                     TeamType teamAvoid) {
    if (!from) return nullptr;
    const engine::Vec2 origin = from->position().xy();
    float best = range;
    engine::Transform* result = nullptr;
    for (const LivingObjects::Entry& entry : livingObjects) {
        engine::GameObject* object = entry.object.Get();
        HumanController* human = entry.human.Get();
        if (!object || !human || object == exclude) continue;
        engine::Transform* t = object->transform();
        const float d = engine::Vec2::Distance(origin, t->position().xy());
        if (d > best) continue;
        // The dead are left out altogether, with no fallback to them as in FindNearestHuman.
        if (human->IsDied()) continue;
        if (teamAvoid != TeamType::None && human->GetTeamType() == teamAvoid) continue;
        result = t;
        best = d;
    }
    return result;
}

engine::GameObject* GameplayMgr::FindObjectNearest(ObjectId item, engine::Vec2 point, float radius) {
    float best = radius;
    engine::GameObject* result = nullptr;
    const engine::QueryFilter2D filter(GameLayers::maskCanSelect);
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCircleAll(point, radius, filter)) {
        engine::GameObject* object = collider->gameObject();
        IObjectItem* objectItem = object->GetComponent<IObjectItem>();
        if (!objectItem) {
            // A collider on a child of the object's body answers for that body's object.
            object = collider->bodyObject();
            objectItem = object ? object->GetComponent<IObjectItem>() : nullptr;
        }
        if (!objectItem || objectItem->GetObjectId() != item) continue;
        // Measured to the collider's position, not to its edge. A wide collider can touch a circle
        // of radius 2 while its position is 3 away, and is then not returned.
        const float d = engine::Vec2::Distance(point, collider->transform()->position().xy());
        // Strictly nearer, unlike the searches above: a position exactly at the radius is refused,
        // and the first of two equal ones stays.
        if (!(d < best)) continue;
        best = d;
        result = object;
    }
    return result;
}

namespace {

// The parts of a path between "/" separators, empty parts kept.
std::vector<std::string_view> SplitPath(std::string_view path) {
    // "A/B" gives two parts and "A//B" three, the middle one empty; an empty path gives one empty
    // part, so the result has a front and a back in every case. The parts are views into path and
    // are valid as long as its characters are.
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = path.find('/', start);
        parts.push_back(path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// The first of the objects named like the first part; with more parts, its direct child
// named like the last. found tells whether an object of the first name was there at all.
template <typename Range, typename ObjectOf>
engine::GameObject* FindByPath(const Range& range, ObjectOf objectOf, const std::vector<std::string_view>& parts,
                               bool& found) {
    found = false;
    for (const auto& item : range) {
        engine::GameObject* object = objectOf(item);
        if (!object || object->name() != parts.front()) continue;
        found = true;
        if (parts.size() == 1) return object;
        for (engine::GameObject* child : object->children())
            if (child->name() == parts.back()) return child;
        // The first object of that name settles the search, even without the wanted child; a later
        // one with the same name is not tried. Since found is true by now, the caller can tell
        // this null from an unknown name.
        return nullptr;
    }
    return nullptr;
}

}  // namespace

engine::GameObject* GameplayMgr::GetObjectInMap(std::string_view path) {
    const std::vector<std::string_view> parts = SplitPath(path);
    bool found = false;
    if (!objectsOfLoad.empty()) {
        engine::GameObject* loaded = FindByPath(
            objectsOfLoad, [](const engine::Ref<engine::GameObject>& r) { return r.Get(); }, parts, found);
        // Once the loaded objects contain the first name, their answer stands, null included, and
        // the registry is not asked.
        if (found) return loaded;
    }
    return FindByPath(
        allObjects, [](const auto& entry) { return entry.first.Get(); }, parts, found);
}

namespace {

// The existing registered objects whose catalogue item answers true.
template <typename Registry, typename Pred>
int CountRegistered(const Registry& registry, Pred pred) {
    int count = 0;
    for (auto& [ref, id] : registry) {
        engine::GameObject* object = ref.Get();
        IObjectItem* item = object ? object->GetComponent<IObjectItem>() : nullptr;
        // An object that is gone or carries no IObjectItem is passed over before the predicate
        // runs, so the predicate can take a reference.
        if (item && pred(*item)) ++count;
    }
    return count;
}

}  // namespace

int GameplayMgr::CountObjectsOfCategory(CategoryId category) {
    // Counted afresh by walking the registry at each call; no running total has to be kept in step
    // with adding and removing.
    return CountRegistered(allObjects, [&](IObjectItem& item) { return item.GetCategoryItem() == category; });
}

int GameplayMgr::CountObjectsOfItem(ObjectId itemId) {
    return CountRegistered(allObjects, [&](IObjectItem& item) { return item.GetObjectId() == itemId; });
}

// ------------------------------------------------------------------ shared helpers

engine::GameObject* GameplayMgr::HitObject(const engine::RaycastHit2D& hit) {
    // The body's object answers for the colliders on its children; a collider without a body
    // answers for itself.
    if (engine::GameObject* body = hit.bodyObject.Get()) return body;
    return hit.gameObject.Get();
}

bool GameplayMgr::IsInsideGround(engine::Vec2 point) {
    // A ray without direction or length tests the point itself, so it hits when a ground collider
    // contains that point.
    return static_cast<bool>(
        engine::Physics2D::Raycast(point, engine::Vec2{0, 0}, 0, engine::QueryFilter2D(GameLayers::maskGround)));
}

engine::Vec2 GameplayMgr::FingerWorld(engine::Vec2 screenPos) const {
    // Without a camera the screen position comes back unconverted.
    return mainCam ? mainCam->ScreenToWorld(screenPos).xy() : screenPos;
}

TW_REGISTER_COMPONENT(GameplayMgr)

}  // namespace Tumblewick
