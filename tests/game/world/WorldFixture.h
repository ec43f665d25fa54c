#pragma once
// Fixtures of the live-world tests: small object components that answer the object, living
// and tool interfaces and record what the live world asked of them, the templates under
// resources/Tests/World that carry them, and a test base that boots the game to home and
// points the catalogue items and maps the tests use at those templates.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "game/core/assets/PrefabKey.h"
#include "game/core/assets/PrefabMgr.h"
#include "game/core/data/EnumKey.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/MapSlot.h"
#include "game/objects/base/IObjectActions.h"
#include "game/objects/base/IObjectItem.h"
#include "game/objects/base/IParasObject.h"
#include "game/ragdolls/IApplyMobData.h"
#include "game/ragdolls/ILiveObject.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/tools/IConnectTool.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Joint2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "support/GameBoot.h"

namespace worldtest {

using namespace Tumblewick;

// What an object was asked, in order ("ShowHighLight", "HideHighLight", "EndDrag", ...).
struct CallLog {
    std::vector<std::string> calls;
    engine::Rgba8 lastHighlight{};
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& c : calls) n += c == name;
        return n;
    }
};

// IObjectItem and IObjectActions answered with plain records; every call is logged.
class TestObjectOps : public IObjectItem, public IObjectActions, public IParasObject {
public:
    CallLog log;
    ActionStates states;
    bool highlighted = false;

    virtual ObjectId ItemId() const = 0;
    virtual CategoryId Category() const = 0;

    // --- IObjectItem ---
    void HoldObject() override { log.calls.push_back("HoldObject"); }
    void DropObject() override { log.calls.push_back("DropObject"); }
    MaterialType GetMaterialObject() override { return MaterialType::Wood; }
    void StartBurn() override {}
    void Freeze() override {}
    void UnFreeze() override {}
    void StopBurn() override {}
    void SawTrigger(engine::Vec2, engine::GameObject*) override {}
    void SawExit(engine::GameObject*) override {}
    void HoldActive() override {}
    void StopHoldActive() override {}
    void BeginDrag() override { log.calls.push_back("BeginDrag"); }
    void EndDrag() override { log.calls.push_back("EndDrag"); }
    bool IsFiring() override { return false; }
    CategoryId GetCategoryItem() override { return Category(); }
    float GetCurrentGravity() override { return 1; }
    void ShowHighLight(engine::Rgba8 color) override {
        log.calls.push_back("ShowHighLight");
        log.lastHighlight = color;
        highlighted = true;
    }
    void HideHighLight() override {
        log.calls.push_back("HideHighLight");
        highlighted = false;
    }
    bool IsHumanCanHold() override { return false; }
    engine::Vec2 GetOffsetHumanHold() override { return {}; }
    float GetAngleOffsetHumanHold() override { return 0; }
    void HumanPickup(int, HumanController*) override {}
    void HumanDrop() override {}
    float GetCurrentRadiusAttack() override { return 0; }
    float GetWeightObject() override { return 0; }
    float GetMassObject() override { return 0; }
    void FlipVerticle() override {}
    bool IsVerticleObject() override { return false; }
    void ForceSetScale(bool, bool) override {}
    ObjectId GetObjectId() override { return ItemId(); }
    bool IsCanPierce() override { return false; }
    void TurnOffGravityScale() override {}
    void TurnOnGravityScale() override {}

    // --- IObjectActions ---
    void Active() override {}
    void Deactive() override {}
    void Pin(bool) override {}
    void ChangeGravity(float) override {}
    void ShowChangeGravity(bool) override {}
    void Resize(float) override {}
    void ShowResize(bool) override {}
    void Flip() override { log.calls.push_back("Flip"); }
    void Clear() override {}
    void AutoAttack(bool) override {}
    void CameraFollow(bool) override {}
    void SetTeam(TeamType) override {}
    void RunAnimWalk(bool) override {}
    void RunAnimSit(bool) override {}
    void RunAnimCrawl(bool) override {}
    void ClearAnim() override {}
    void AutoAim(bool, float, float) override {}
    bool GetStateAction(ObjectAction a) override {
        const bool* v = states.Find(a);
        return v && *v;
    }
    const ActionStates& GetStateAllAction() override { return states; }
    void ChangeRangeAttack(float) override {}
    void CheckAutoAttack() override { log.calls.push_back("CheckAutoAttack"); }

    // --- IParasObject ---
    std::optional<ParasList> GetParasObject() override { return std::nullopt; }
    void SetParasObject(const std::vector<std::string>&, const ModelObjectData&) override {}
};

// A catalogue object: its item and category are template settings.
class TestItem : public engine::Component, public TestObjectOps, public IApplyMobData {
public:
    TW_COMPONENT(TestItem, objectID, category)
    ObjectId objectID = ObjectId::Pistol;
    CategoryId category = CategoryId::FireArm;
    std::shared_ptr<DataMobFile> appliedMob;
    ObjectId ItemId() const override { return objectID; }
    CategoryId Category() const override { return category; }
    void ApplyMobData(std::shared_ptr<DataMobFile> record) override { appliedMob = std::move(record); }
};

// A living creature that is no human: its side and death are template settings.
class TestCreature : public engine::Component, public TestObjectOps, public ILiveObject {
public:
    TW_COMPONENT(TestCreature, team, dead)
    TeamType team = TeamType::None;
    bool dead = false;
    int initLayer = -1;
    ObjectId ItemId() const override { return ObjectId::AlienBug; }
    CategoryId Category() const override { return CategoryId::Living; }
    bool IsDied() override { return dead; }
    TeamType GetTeamType() override { return team; }
    void EndDrag() override { log.calls.push_back("EndDrag"); }
    void SetInitLayer(int layer) override { initLayer = layer; }
    engine::Vec3 GetRandomPosBody() override { return transform()->position(); }
    void LostControll(float) override {}
    void Dead() override { dead = true; }
};

// A body part of the fixture human: a selectable object of the Living category (the body
// part answers the object interfaces itself).
class TestBodyPart : public BaseBodyPartController {
public:
    TW_COMPONENT_NAME(TestBodyPart)
    static void DescribeFields(engine::FieldBuilder<TestBodyPart>& f) {
        f.TypeName("TestBodyPart");
        f.Inherit<BaseBodyPartController>();
    }
    CallLog log;
    void CheckAutoAttack() override {
        log.calls.push_back("CheckAutoAttack");
        BaseBodyPartController::CheckAutoAttack();
    }
};

// Draws a connection: records what it was handed.
class TestConnectTool : public engine::Component, public IConnectTool {
public:
    TW_COMPONENT_NAME(TestConnectTool)
    static void DescribeFields(engine::FieldBuilder<TestConnectTool>& f) { f.TypeName("TestConnectTool"); }
    int calls = 0;
    engine::Ref<engine::Joint2D> joint;
    engine::Ref<engine::Transform> from, to;
    engine::Vec3 point;
    engine::Vec2 anchor, connectedAnchor;
    float breakForceSeen = 0, breakTorqueSeen = 0;
    void MakeConnection(engine::Joint2D* j, engine::Transform* f, engine::Transform* t, engine::Vec2 a,
                        engine::Vec2 c) override {
        ++calls;
        joint = j;
        from = f;
        to = t;
        anchor = a;
        connectedAnchor = c;
        breakForceSeen = j->breakForce();
        breakTorqueSeen = j->breakTorque();
    }
    void MakeConnection(engine::Joint2D* j, engine::Transform* f, engine::Vec3 p, engine::Vec2 a) override {
        ++calls;
        joint = j;
        from = f;
        to.Reset();
        point = p;
        anchor = a;
        breakForceSeen = j->breakForce();
        breakTorqueSeen = j->breakTorque();
    }
};

// Resource paths of the fixture templates.
inline constexpr const char* kBoxItem = "Tests/World/BoxItem";
inline constexpr const char* kHuman = "Tests/World/Human";
inline constexpr const char* kCreature = "Tests/World/Creature";
inline constexpr const char* kTool = "Tests/World/Tool";
inline constexpr const char* kToolBar = "Tests/World/ToolBar";
inline constexpr const char* kWallItem = "Tests/World/WallItem";
inline constexpr const char* kOutfit = "Tests/World/Outfit";
inline constexpr const char* kPower = "Tests/World/Power";
inline constexpr const char* kMapFlat = "Tests/World/MapFlat";
inline constexpr const char* kMapRight = "Tests/World/MapRight";
inline constexpr const char* kMapSmall = "Tests/World/MapSmall";

// Points a catalogue item, a map or a template key at a fixture template.
inline void UseTemplate(EnumKey key, const std::string& path) {
    GameMgr::instance->prefabMgr->dictPrefabs.insert_or_assign(key, PrefabEntry(path));
}

// The game at home, with the fixture templates standing in for the catalogue items and maps
// the tests use. The flat fixture map: ground from (-12, -3) to (12, -2) between two walls up
// to y = 9, a water pool over its middle from (-1, -2.5) to (1, -1.5), and a switched-off
// collider far below that takes no room.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gameboot::BootToHome(h));
        for (MapSlot slot : engine::EnumValues<MapSlot>()) UseTemplate(EnumKey(slot), kMapFlat);
        UseTemplate(EnumKey(ObjectId::Pistol), kBoxItem);
        UseTemplate(EnumKey(ObjectId::Wall), kWallItem);
        UseTemplate(EnumKey(ObjectId::MilitaryVest), kOutfit);
        UseTemplate(EnumKey(ObjectId::TomatoMan2), kHuman);
        UseTemplate(EnumKey(ObjectId::AlienBug), kCreature);
        UseTemplate(EnumKey(ObjectId::Pull), kPower);
        UseTemplate(EnumKey(ObjectId::Fire), kPower);
        UseTemplate(EnumKey(ObjectId::Blast), kPower);
        for (PrefabKey key : {PrefabKey::Rope, PrefabKey::WoodLath, PrefabKey::SpringSpiral, PrefabKey::Elastic})
            UseTemplate(EnumKey(key), kTool);
        UseTemplate(EnumKey(PrefabKey::SteelBar), kToolBar);
        // These tests drive the touch handlers by hand, so the touch input loop (tested in
        // touch/) only keeps its place instead of reading the fingers.
        World().touchInputStep = [](GameplayMgr&, TouchState&) {};
    }
    using TouchState = GameplayMgr::TouchState;

    GameplayMgr& World() { return *GameMgr::instance->gameplayMgr; }
    engine::Vec2 ScreenOf(engine::Vec2 world) { return World().mainCam->WorldToScreen(engine::Vec3{world, 0}).xy(); }
    static engine::Vec2 Pos(engine::GameObject* g) { return g->transform()->position().xy(); }

    // A tap-placed catalogue item at p: the object registered, or null when refused.
    engine::GameObject* Place(CategoryId category, ObjectId item, engine::Vec2 p) {
        World().ClickItem(category, item);
        const size_t before = World().allObjects.size();
        World().SpawnSelectedItemAt(p);
        if (World().allObjects.size() == before) return nullptr;
        return std::prev(World().allObjects.end())->first.Get();
    }

    // What the finger-down step leaves when the finger goes down on empty map at p: a pan
    // starts.
    TouchState PressEmpty(engine::Vec2 p) {
        TouchState s;
        s.timeTouchDown = static_cast<float>(engine::Time::unscaledTime());
        s.startTouchDown = p;
        s.worldTouchPos = p;
        World().resultPointerDown = PointerDownResult::Move;
        s.posTouchDownCamStatic = World().camStatic->ScreenToWorld(ScreenOf(p)).xy();
        s.startPosCam = World().mainCam->transform()->position().xy();
        World().camStatic->SetOrthographicSize(World().mainCam->orthographicSize());
        return s;
    }
    // Enters gameplay on the fixture map (the scene switcher's way in).
    void EnterMap(int map = 0) {
        GameMgr::instance->generalVariables->mapSelected = map;
        GameMgr::instance->sceneMgr->EnterGameplay();
    }
    engine::test::Harness h{gameboot::Quick()};
};

}  // namespace worldtest
