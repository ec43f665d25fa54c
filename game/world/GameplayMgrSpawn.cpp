// Putting new things into the world: the chosen catalogue item where the player taps, a
// power's temporary object under the finger, an item at a free random point, and the joints of
// the connecting tools, both when the player draws them and when a saved map rebuilds them.
#include <algorithm>
#include <cmath>
#include <optional>
#include "game/core/assets/PrefabKey.h"
#include "game/core/assets/PrefabMgr.h"
#include "game/core/data/GameDataMgr.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/prefs/PrefsStore.h"
#include "game/core/startup/CanvasType.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/PopupMgr.h"
#include "game/core/utils/GameConst.h"
#include "game/core/utils/GameLayers.h"
#include "game/objects/base/IObjectActions.h"
#include "game/objects/base/IObjectItem.h"
#include "game/ragdolls/IApplyMobData.h"
#include "game/ragdolls/ILiveObject.h"
#include "game/services/AnalyticsMgr.h"
#include "game/tools/IConnectTool.h"
#include "game/ui/screens/UITutorial.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/serial/Number.h"

namespace Tumblewick {
namespace {

// Each route turns a catalogue key into a template, creates or borrows an object from it, and
// enters placed items and connections in the world list through AddObjectToList. Living items also
// need a free entry in layerHumanAvailables: its front is given to the creature before it is let
// go, and the creature joins livingObjects. A power's object is remembered in itemPowerTemp
// instead, from the press until the release. Connections, drawn or rebuilt, share one sequence:
// find the tool's row, add a joint to the first object, set its connected end, then hand it to the
// object that draws it. If that hand-over fails, the joint is removed again.
bool Contains(const std::vector<ObjectId>& list, ObjectId id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

bool IsLiving(ObjectId id) { return Contains(GameConst::itemsLiving, id); }
bool IsHuman(ObjectId id) { return Contains(GameConst::humansId, id); }

GameMgr* Game() { return GameMgr::instance; }

void HideHighLightOf(engine::GameObject* object) {
    if (IObjectItem* item = object ? object->GetComponent<IObjectItem>() : nullptr) item->HideHighLight();
}

// Gives null while the game or its prefab manager is absent. Callers must test for it, and take it
// to mean there is nothing to create.
engine::GameObject* PrefabOf(EnumKey key) {
    GameMgr* game = Game();
    return game && game->prefabMgr ? game->prefabMgr->GetPrefab(key) : nullptr;
}

const DataWeapon* WeaponData(ObjectId id) {
    GameMgr* game = Game();
    return game && game->gameDataMgr ? game->gameDataMgr->GetWeaponData(id) : nullptr;
}

// Starting angle from the item's record, or 0 without one. Taps and power previews use it; random
// placement passes 0 itself.
float RotationSpawnZ(ObjectId id) {
    const DataWeapon* data = WeaponData(id);
    return data ? data->rotationSpawnZ : 0;
}

// The ray has no direction and no length, so the test is about the point itself and not about
// anything near it.
bool HitsLayers(engine::Vec2 point, uint32_t mask) {
    return static_cast<bool>(engine::Physics2D::Raycast(point, engine::Vec2{0, 0}, 0, engine::QueryFilter2D(mask)));
}

// The connecting tools: which joint each makes, with which settings, and which template draws it.
struct ToolRow {
    ObjectId tool;
    bool spring;           // a spring joint, else a distance joint
    bool maxDistanceOnly;  // distance joints: slack allowed (a rope)
    float frequency;       // spring joints
    bool rigid;            // laths and bars: break force and torque set before the hand-over
    // May differ from tool: InvisibleSteelLath borrows the SteelBar template. The finished
    // connection is still registered under the tool's own id, the id by which ToolRowOf finds the
    // right row.
    PrefabKey drawnBy;
};

// A tool without a row makes no connection, since both connecting methods leave when the lookup
// fails. The frequency of 0 in the distance-joint rows is never read; among the spring joints,
// Elastic at 1.5 is stiffer than Spring at 1.0.
constexpr ToolRow kToolRows[] = {
    {ObjectId::Rope, false, true, 0, false, PrefabKey::Rope},
    {ObjectId::WoodLath, false, false, 0, true, PrefabKey::WoodLath},
    {ObjectId::SteelBar, false, false, 0, true, PrefabKey::SteelBar},
    {ObjectId::InvisibleSteelLath, false, false, 0, true, PrefabKey::SteelBar},
    {ObjectId::Spring, true, false, 1.0f, false, PrefabKey::SpringSpiral},
    {ObjectId::Elastic, true, false, 1.5f, false, PrefabKey::Elastic},
};

// The result points into the constant table, so it stays valid and must not be freed. Null means
// the item is not a connecting tool.
const ToolRow* ToolRowOf(ObjectId tool) {
    for (const ToolRow& row : kToolRows)
        if (row.tool == tool) return &row;
    return nullptr;
}

// para1 / para2 of the tool's record as a break limit; infinite (unbreakable) when missing.
float BreakLimit(ObjectId tool, bool torque) {
    const DataWeapon* data = WeaponData(tool);
    // A missing record gives infinity without a warning; only text that cannot be used as a limit
    // is logged.
    if (!data) return engine::Joint2D::kInfinity;
    const std::string& text = torque ? data->para2 : data->para1;
    // Zero is accepted as a limit. For example, "250" gives 250, while "-5" parses but is negative
    // and so falls through to the warning and infinity.
    if (std::optional<float> v = engine::ParseFloat(text); v && *v >= 0) return *v;
    engine::Log::Warning("The " + engine::ToString(tool) + " record's " + (torque ? "para2" : "para1") + " (\"" + text +
                         "\") is not a break limit; the joint does not break");
    return engine::Joint2D::kInfinity;
}

// The row's joint on owner with the row's settings; its connected end is set by the caller.
engine::Joint2D* AddToolJoint(const ToolRow& row, engine::GameObject* owner, engine::Vec2 anchor) {
    engine::Joint2D* joint = nullptr;
    if (row.spring) {
        auto* spring = owner->AddComponent<engine::SpringJoint2D>();
        // A ratio of 1 is critical damping: the joint settles toward its length without swinging
        // back and forth.
        spring->SetDampingRatio(1);
        spring->SetFrequency(row.frequency);
        joint = spring;
    } else {
        auto* distance = owner->AddComponent<engine::DistanceJoint2D>();
        distance->SetMaxDistanceOnly(row.maxDistanceOnly);
        joint = distance;
    }
    // The anchors are given, not taken from the current pose; the length follows from them.
    joint->SetAutoConfigureConnectedAnchor(false);
    // Joined bodies go on colliding with each other, so two connected objects cannot sink into one
    // another.
    joint->SetEnableCollision(true);
    // The anchor is in the owner's local space, so callers must convert a world point before
    // passing it.
    joint->SetAnchor(anchor);
    if (row.rigid) {
        // Only rigid tools get a torque limit. The others receive just a break force, later, in
        // HandOver.
        joint->SetBreakForce(BreakLimit(row.tool, false));
        joint->SetBreakTorque(BreakLimit(row.tool, true));
    }
    return joint;
}

// Searches upward as well, so a child part resolves to the body that carries it. Null when there
// is no transform or no body.
engine::Rigidbody2D* BodyOf(engine::Transform* t) {
    return t ? t->gameObject()->GetComponentInParent<engine::Rigidbody2D>() : nullptr;
}

// Hands the joint to the tool object (two ends, or one end and a fixed point), then sets the
// break force of the slack and springy tools. False when the object cannot draw a connection.
bool HandOver(const ToolRow& row, engine::GameObject* toolObject, engine::Joint2D* joint, engine::Transform* from,
              engine::Transform* to, engine::Vec2 anchor, engine::Vec2 connectedAnchor, engine::Vec2 point) {
    // A null tool object ends the same way as one without IConnectTool, so callers have a single
    // failure to undo.
    IConnectTool* connect = toolObject ? toolObject->GetComponentInChildren<IConnectTool>(true) : nullptr;
    if (!connect) {
        engine::Log::Error("The " + engine::ToString(row.tool) + " tool object cannot draw a connection (no IConnectTool)",
                           toolObject);
        return false;
    }
    // With a second object, both anchors are local to their own ends. Without one, the far end is
    // the world point at depth 0 and connectedAnchor is not passed on.
    if (to) connect->MakeConnection(joint, from, to, anchor, connectedAnchor);
    else connect->MakeConnection(joint, from, engine::Vec3{point, 0}, anchor);
    // Set after MakeConnection, so it replaces any break force that call may have left on the
    // joint. Rigid tools got theirs in AddToolJoint.
    if (!row.rigid) joint->SetBreakForce(BreakLimit(row.tool, false));
    return true;
}

void DropJoint(engine::Joint2D* joint) {
    // Disabled first so that the joint stops pulling at once, even if its destruction is carried
    // out later.
    joint->SetEnabled(false);
    engine::Destroy(joint);
}

}  // namespace

void GameplayMgr::ShowNoFreeHumanLayerToast() {
    GameMgr* game = Game();
    if (game && game->popupMgr) game->popupMgr->ShowPopupText(kToastNoFreeHumanLayer, CanvasType::CanvasPopupGeneral);
}

// A screen that has installed its own hook decides how the page appears; UITutorial is opened
// directly only without one.
void GameplayMgr::OpenTutorialPage(TutorialType page) {
    if (screen.showTutorialPage) screen.showTutorialPage(page);
    else UITutorial::Open(page, false);
}

// Opens at most one page per call, the first unshown one whose condition holds. The counts must
// match exactly: with ShowMenuAction already shown, HumanAutoAttack opens at two living objects,
// not at three. The new creature must therefore already be in livingObjects.
void GameplayMgr::TutorialAfterLivingSpawn() {
    if (!PrefsStore::IsTutorialPartShown(TutorialType::ShowMenuAction)) OpenTutorialPage(TutorialType::ShowMenuAction);
    else if (!PrefsStore::IsTutorialPartShown(TutorialType::HumanAutoAttack) && livingObjects.size() == 2)
        OpenTutorialPage(TutorialType::HumanAutoAttack);
    else if (!PrefsStore::IsTutorialPartShown(TutorialType::UsePower) && CountObjectsOfItem(ObjectId::PlasticMan2) == 2)
        OpenTutorialPage(TutorialType::UsePower);
}

// At most one page opens, and the order of the tests decides between pages sharing a category. A
// Material item opens UseConnectTool first; once that has been shown, ResizeObject opens when the
// count of Material objects is exactly 3. The last test looks at the item itself, not its
// category.
void GameplayMgr::TutorialAfterItemSpawn(ObjectId item, CategoryId c) {
    auto notShown = [](TutorialType page) { return !PrefsStore::IsTutorialPartShown(page); };
    if (notShown(TutorialType::HoldAndUseMiniBar) && c == CategoryId::FireArm) OpenTutorialPage(TutorialType::HoldAndUseMiniBar);
    else if (notShown(TutorialType::HumanHoldWeapon) && c == CategoryId::Stabbing) OpenTutorialPage(TutorialType::HumanHoldWeapon);
    else if (notShown(TutorialType::MultilSelect) && c == CategoryId::Explosive) OpenTutorialPage(TutorialType::MultilSelect);
    else if (notShown(TutorialType::UseConnectTool) && c == CategoryId::Material) OpenTutorialPage(TutorialType::UseConnectTool);
    else if (notShown(TutorialType::ResizeObject) && c == CategoryId::Material && CountObjectsOfCategory(CategoryId::Material) == 3)
        OpenTutorialPage(TutorialType::ResizeObject);
    else if (notShown(TutorialType::ActiveSyringe) && c == CategoryId::Chemical) OpenTutorialPage(TutorialType::ActiveSyringe);
    else if (notShown(TutorialType::WearClothes) && c == CategoryId::Clothes) OpenTutorialPage(TutorialType::WearClothes);
    else if (notShown(TutorialType::UseYonduArrow) && item == ObjectId::YonduArrow) OpenTutorialPage(TutorialType::UseYonduArrow);
}

// ------------------------------------------------------------------ placing by a tap

void GameplayMgr::SpawnSelectedItemAt(engine::Vec2 p) {
    // 1
    if (categorySelected == CategoryId::Power || categorySelected == CategoryId::Tool) return;
    if (itemSelected == ObjectId::None) return;
    // Without the hook, the menu counts as closed and placing goes ahead.
    if (screen.isShowingMenuAction && screen.isShowingMenuAction()) return;
    // 2
    ClearMultiSelection();
    // 3-4: not into plain ground (a pool over ground is fine), not onto an object.
    if (HitsLayers(p, GameLayers::maskGround) && !HitsLayers(p, GameLayers::maskWater)) return;
    if (HitsLayers(p, GameLayers::maskCanSelect)) return;
    // 5-6
    const ObjectId item = itemSelected;
    const PrefabKey effect = engine::Random::Range(0, 2) == 0 ? PrefabKey::EffectSpawnItem : PrefabKey::EffectSpawnItem2;
    if (engine::GameObject* effectPrefab = PrefabOf(EnumKey(effect))) ObjectPool::Spawn(effectPrefab, engine::Vec3{p, 0}, 0);
    AnalyticsMgr::LogEventParams(kEventSpawnItem, {{kEventSpawnItemParam, engine::ToString(item)}});

    auto flipOn = [this](CategoryId c) { return screen.categoryFlipStatus && screen.categoryFlipStatus(c); };
    auto applyMob = [this](engine::GameObject* copy) {
        // With no creature file chosen the copy keeps what its template gave it; copies that
        // cannot take such data are passed over.
        if (!mobFileSelected) return;
        if (auto* mob = copy->GetComponent<IApplyMobData>()) mob->ApplyMobData(mobFileSelected);
    };

    // 7
    if (IsLiving(item)) {
        // The list must be tested before its front is read below. A refusal shows the toast, then
        // still reaches the tutorial check.
        if (layerHumanAvailables.empty()) {
            ShowNoFreeHumanLayerToast();
        } else if (engine::GameObject* prefab = PrefabOf(EnumKey(item))) {
            engine::GameObject* copy = engine::Instantiate(prefab, engine::Vec3{p, 0}, RotationSpawnZ(item));
            // Reading the front does not remove it. The number is copied because TakeHumanLayer is
            // called with it later.
            const int layer = layerHumanAvailables.front();
            ILiveObject* live = copy->GetComponent<ILiveObject>();
            // The layer is set before Flip and EndDrag, so the creature is already on its layer
            // and facing the right way when it is let go.
            if (live) live->SetInitLayer(layer);
            if (IObjectItem* objectItem = copy->GetComponent<IObjectItem>())
                if (flipOn(objectItem->GetCategoryItem()))
                    if (auto* actions = copy->GetComponent<IObjectActions>()) actions->Flip();
            if (live) live->EndDrag();
            // Only ids in humansId use up the layer. Other living items are given the same number
            // but leave it available for the next spawn.
            if (IsHuman(item)) TakeHumanLayer(layer);
            livingObjects.push_back(copy);
            AddObjectToList(copy, EnumKey(item));
            applyMob(copy);
        }
        TutorialAfterLivingSpawn();
        return;
    }

    // 8
    engine::GameObject* prefab = PrefabOf(EnumKey(item));
    if (!prefab) return;
    engine::GameObject* copy = engine::Instantiate(prefab, engine::Vec3{p, 0}, RotationSpawnZ(item));
    if (IObjectItem* objectItem = copy->GetComponent<IObjectItem>()) {
        // Mirrored before EndDrag, as for living items. A copy without IObjectActions is not
        // turned here.
        if (flipOn(objectItem->GetCategoryItem()))
            if (auto* actions = copy->GetComponent<IObjectActions>()) actions->Flip();
        objectItem->EndDrag();
    }
    GameMgr* game = Game();
    // Without a data manager the category falls back to FireArm, which then also steers the
    // tutorial choice.
    const CategoryId category = game && game->gameDataMgr ? game->gameDataMgr->GetCategory(item) : CategoryId::FireArm;
    // An outfit's root carries no object operations of its own: it is mirrored by its scale.
    if (category == CategoryId::Clothes && flipOn(CategoryId::Clothes)) {
        engine::Vec3 scale = copy->transform()->localScale();
        // Forces the sign instead of reversing it: 1.2 becomes -1.2, and -1.2 stays -1.2, so an
        // outfit that is already mirrored is not turned back.
        scale.x = -std::fabs(scale.x);
        copy->transform()->SetLocalScale(scale);
    }
    AddObjectToList(copy, EnumKey(item));
    applyMob(copy);
    TutorialAfterItemSpawn(item, category);
}

// ------------------------------------------------------------------ powers

void GameplayMgr::SpawnPowerPreview(engine::Vec2 point) {
    engine::GameObject* prefab = PrefabOf(EnumKey(itemSelected));
    if (!prefab) return;
    // Pooled rather than instantiated, and kept out of the world list; itemPowerTemp is the link
    // by which the release finds it.
    itemPowerTemp = ObjectPool::Spawn(prefab, engine::Vec3{point, 0}, RotationSpawnZ(itemSelected));
}

void GameplayMgr::ReleasePowerPreview() {
    engine::GameObject* power = itemPowerTemp.Get();
    // The touch loop calls this on every frame without a finger, so having no preview, or one that
    // has already gone inactive, must do nothing.
    if (!power || !power->activeInHierarchy()) return;
    // Fire and Pull act only while held; the other powers finish by themselves.
    if (itemSelected == ObjectId::Fire || itemSelected == ObjectId::Pull) ObjectPool::Despawn(power, false);
    // Forgotten for every power, including those left running, so a later release cannot reach an
    // object the finger no longer controls.
    itemPowerTemp.Reset();
}

// ------------------------------------------------------------------ placing at a random point

void GameplayMgr::SpawnItemRandomPos(ObjectId item) {
    engine::Camera* cam = mainCam.Get();
    if (!cam) return;
    // The number of tries is bounded, so in a crowded view the method can end with nothing placed.
    for (int attempt = 0; attempt < kRandomPosAttempts; ++attempt) {
        // The orthographic size is half the view's height, so the disc's radius is a quarter of
        // that height. At size 5 the view is 10 units high and points fall within 2.5 units of the
        // camera's centre.
        const engine::Vec2 q = cam->transform()->position().xy() +
                               engine::Random::InsideUnitCircle() * cam->orthographicSize() * 0.5f;
        if (IsInsideGround(q) || HitsLayers(q, GameLayers::maskCanSelect)) continue;
        // SpawnRandomAt reads the front of this list without testing it, so an empty list has to
        // be stopped here.
        if (IsLiving(item) && layerHumanAvailables.empty()) {
            ShowNoFreeHumanLayerToast();
            return;
        }
        SpawnRandomAt(item, q);
        return;
    }
}

// For a living item the caller must make sure a layer is free. Unlike a tap, this applies no
// record rotation, flip, creature file, effect or tutorial page.
void GameplayMgr::SpawnRandomAt(ObjectId item, engine::Vec2 q) {
    engine::GameObject* prefab = PrefabOf(EnumKey(item));
    if (!prefab) return;
    engine::GameObject* copy = engine::Instantiate(prefab, engine::Vec3{q, 0}, 0);
    if (IsLiving(item)) {
        const int layer = layerHumanAvailables.front();
        if (ILiveObject* live = copy->GetComponent<ILiveObject>()) {
            // Same order as for a tap: the layer first, then the release into the world.
            live->SetInitLayer(layer);
            live->EndDrag();
        }
        if (IsHuman(item)) TakeHumanLayer(layer);
        livingObjects.push_back(copy);
    } else if (IObjectItem* objectItem = copy->GetComponent<IObjectItem>()) {
        objectItem->EndDrag();
    }
    AddObjectToList(copy, EnumKey(item));
}

// ------------------------------------------------------------------ connecting tools

void GameplayMgr::CreateToolConnection(const engine::RaycastHit2D& a, const engine::RaycastHit2D& b,
                                       engine::Vec2 releasePoint) {
    // 1-2
    if (!a) return;
    const ObjectId tool = itemSelected;
    const ToolRow* row = ToolRowOf(tool);
    if (!row) return;
    // A distance equal to the minimum is refused too, and because the test is negated, a distance
    // that is not a number also ends here.
    if (!(engine::Vec2::Distance(a.point, releasePoint) > GameConst::MinDistanceConnectTool)) return;
    engine::GameObject* first = HitObject(a);
    // No second hit leaves this null, and the connection then ends at a fixed point in the world.
    engine::GameObject* second = b ? HitObject(b) : nullptr;
    if (!first) return;
    // Released over the object it started on: a joint of a body to itself holds nothing.
    if (b && (second == first || (b.rigidbody && b.rigidbody == a.rigidbody))) return;
    // The template is checked before any joint exists, so leaving here has nothing to undo.
    engine::GameObject* toolPrefab = PrefabOf(EnumKey(row->drawnBy));
    if (!toolPrefab) return;

    // 3
    const engine::Vec2 anchor = first->transform()->InverseTransformPoint(engine::Vec3{a.point, 0}).xy();
    // The anchor is the touched point in the first object's own space. For an unrotated, unscaled
    // object at (3, 1) touched at (4, 1), it is (1, 0), and it moves with the object from then on.
    engine::Joint2D* joint = AddToolJoint(*row, first, anchor);
    // 4-5
    engine::Transform* to = nullptr;
    engine::Vec2 connectedAnchor = releasePoint;
    if (b) {
        HideHighLightOf(second);
        to = second->transform();
        joint->SetConnectedBody(b.rigidbody.Get());
        // Uses the point of the second hit, converted to that object's space, in place of the
        // world release point set above.
        connectedAnchor = to->InverseTransformPoint(engine::Vec3{b.point, 0}).xy();
    } else {
        // With no connected body the joint holds to the world, which is why connectedAnchor can
        // stay a world position.
        joint->SetConnectedBody(nullptr);
    }
    joint->SetConnectedAnchor(connectedAnchor);
    // Spawned at the origin because its ends come from the hand-over. By now the joint has its
    // body and both anchors, so the tool object receives it ready to draw.
    engine::GameObject* toolObject = ObjectPool::Spawn(toolPrefab, engine::Vec3{0, 0, 0}, 0);
    // 6
    if (!HandOver(*row, toolObject, joint, first->transform(), to, anchor, connectedAnchor, releasePoint)) {
        // Both halves are undone, the joint on the first object and the pooled tool object, before
        // anything has been registered.
        DropJoint(joint);
        ObjectPool::Despawn(toolObject, false);
        return;
    }
    // 7
    AddObjectToList(toolObject, EnumKey(tool));
}

// The caller supplies the tool object and anchors already in local space, so nothing is spawned,
// converted or registered here. A null to means the far end is the world position in point.
void GameplayMgr::MakeConnection2Object(ObjectId tool, engine::GameObject* toolObject, engine::Transform* from,
                                        engine::Transform* to, engine::Vec2 anchor, engine::Vec2 connectedAnchor,
                                        engine::Vec2 point) {
    const ToolRow* row = ToolRowOf(tool);
    if (!row || !from) return;
    // The bodies are compared only when one exists; otherwise two different objects without bodies
    // would both give null and be taken for the same one.
    if (to && (to == from || (BodyOf(to) && BodyOf(to) == BodyOf(from)))) {
        engine::Log::Warning("A saved " + engine::ToString(tool) + " joins an object to itself; it is not rebuilt",
                             toolObject);
        return;
    }
    engine::Joint2D* joint = AddToolJoint(*row, from->gameObject(), anchor);
    if (to) {
        HideHighLightOf(to->gameObject());
        joint->SetConnectedBody(BodyOf(to));
        joint->SetConnectedAnchor(connectedAnchor);
    } else {
        joint->SetConnectedBody(nullptr);
        // Without a body the connected anchor is read as a world position, so point is used and
        // the connectedAnchor argument is not.
        joint->SetConnectedAnchor(point);
    }
    // Only the joint was made here, so only the joint is removed on failure; the tool object stays
    // with the caller.
    if (!HandOver(*row, toolObject, joint, from, to, anchor, connectedAnchor, point)) DropJoint(joint);
}

}  // namespace Tumblewick
