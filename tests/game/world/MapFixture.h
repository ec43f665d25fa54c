#pragma once
// Fixtures of the saved-map tests: a prop that answers the action and parameter interfaces
// with real state, a marker root whose parts are saved with it, and a link that joins two
// objects by saved name the way ropes do, with its break force as a parameter. The templates
// are under resources/Tests/Maps.
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>
#include "WorldFixture.h"
#include "game/mods/maps/SaveLoadMapMgr.h"
#include "game/world/ISaveChildObjects.h"
#include "engine/core/Log.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace maptest {

using namespace Tumblewick;

inline constexpr const char* kProp = "Tests/Maps/Prop";
inline constexpr const char* kRig = "Tests/Maps/Rig";
inline constexpr const char* kLink = "Tests/Maps/Link";

// A prop with switches and four saved values (a label, a number, a count and a flag). Its
// saved label steers the failure cases: "throw" throws from SetParasObject, "error" logs an
// error instead of taking the values.
class MapProp : public engine::Component, public IObjectActions, public IParasObject {
public:
    TW_COMPONENT(MapProp, label, keepsParas)
    std::string label;
    bool keepsParas = true;
    float value = 0;
    int count = 0;
    bool flag = false;

    ActionStates states;
    std::vector<std::string> calls;
    float aimRange = -1, aimOffset = -1;
    int setParasCalls = 0;
    std::vector<std::string> parasSeen;
    std::string recordNameSeen;

    MapProp() {
        for (ObjectAction a : {ObjectAction::Active, ObjectAction::AutoAttack, ObjectAction::AutoAim, ObjectAction::Freeze,
                               ObjectAction::Walk, ObjectAction::Sit, ObjectAction::Crawl})
            states.Add(a, false);
    }
    engine::Rigidbody2D* Body() const { return GetComponent<engine::Rigidbody2D>(); }
    bool On(ObjectAction a) { return GetStateAction(a); }

    // --- IObjectActions ---
    void Active() override { Switch("Active", ObjectAction::Active, true); }
    void Deactive() override { Switch("Deactive", ObjectAction::Active, false); }
    void Pin(bool on) override { Switch("Pin", ObjectAction::Freeze, on); }
    void ChangeGravity(float scale) override {
        if (auto* b = Body()) b->SetGravityScale(scale);
    }
    void ShowChangeGravity(bool) override {}
    void Resize(float s) override { transform()->SetLocalScale(transform()->localScale() * s); }
    void ShowResize(bool) override {}
    void Flip() override {
        engine::Vec3 s = transform()->localScale();
        s.x = -s.x;
        transform()->SetLocalScale(s);
    }
    void Clear() override {}
    void AutoAttack(bool on) override { Switch("AutoAttack", ObjectAction::AutoAttack, on); }
    void CameraFollow(bool) override {}
    void SetTeam(TeamType) override {}
    void RunAnimWalk(bool on) override { Switch("RunAnimWalk", ObjectAction::Walk, on); }
    void RunAnimSit(bool on) override { Switch("RunAnimSit", ObjectAction::Sit, on); }
    void RunAnimCrawl(bool on) override { Switch("RunAnimCrawl", ObjectAction::Crawl, on); }
    void ClearAnim() override {}
    void AutoAim(bool on, float range, float offset) override {
        Switch("AutoAim", ObjectAction::AutoAim, on);
        aimRange = range;
        aimOffset = offset;
    }
    bool GetStateAction(ObjectAction a) override {
        const bool* v = states.Find(a);
        return v && *v;
    }
    const ActionStates& GetStateAllAction() override { return states; }
    void ChangeRangeAttack(float) override {}
    void HoldActive() override {}
    void StopHoldActive() override {}
    void CheckAutoAttack() override {}

    // --- IParasObject ---
    std::optional<ParasList> GetParasObject() override {
        if (!keepsParas) return std::nullopt;
        return ParasList{label, value, count, flag};
    }
    void SetParasObject(const std::vector<std::string>& p, const ModelObjectData& record) override {
        ++setParasCalls;
        parasSeen = p;
        recordNameSeen = record.objectName;
        if (p.empty()) return;  // nothing was kept
        if (!p.empty() && p[0] == "throw") throw std::runtime_error("the prop refuses its values");
        if (!p.empty() && p[0] == "error") {
            engine::Log::Error("MapProp: these values are not mine", gameObject());
            return;
        }
        if (p.size() != 4) {
            engine::Log::Error("MapProp: expected 4 values", gameObject());
            return;
        }
        auto v = SaveLoadMapMgr::ParaFloat(p[1]);
        auto c = SaveLoadMapMgr::ParaInt(p[2]);
        auto f = SaveLoadMapMgr::ParaBool(p[3]);
        if (!v || !c || !f) {
            engine::Log::Error("MapProp: unreadable values", gameObject());
            return;
        }
        label = p[0];
        value = *v;
        count = *c;
        flag = *f;
    }

private:
    void Switch(const char* call, ObjectAction a, bool on) {
        calls.push_back(call);
        states.Set(a, on);
    }
};

// Its direct children are saved with it.
class MapRig : public engine::Component, public ISaveChildObjects {
public:
    TW_COMPONENT_NAME(MapRig)
    static void DescribeFields(engine::FieldBuilder<MapRig>& f) { f.TypeName("MapRig"); }
};

// Joins two objects with a distance joint on the first. Its saved values are the two ends'
// paths (a registered object's name, or "name/child" for a part) and the joint's break force;
// loading finds the ends by those paths once every object exists.
class MapLink : public engine::Component, public IParasObject {
public:
    TW_COMPONENT_NAME(MapLink)
    static void DescribeFields(engine::FieldBuilder<MapLink>& f) { f.TypeName("MapLink"); }

    engine::Ref<engine::GameObject> from, to;
    engine::Ref<engine::DistanceJoint2D> joint;

    void Connect(engine::GameObject* a, engine::GameObject* b, float breakForce) {
        from = a;
        to = b;
        auto* j = a->AddComponent<engine::DistanceJoint2D>();
        j->SetConnectedBody(b->GetComponentInParent<engine::Rigidbody2D>());
        j->SetBreakForce(breakForce);
        joint = j;
    }
    static std::string PathOf(engine::GameObject* g) {
        if (!g) return {};
        return g->parent() ? g->parent()->name() + "/" + g->name() : g->name();
    }

    std::optional<ParasList> GetParasObject() override {
        if (!from || !to || !joint) return std::nullopt;
        return ParasList{PathOf(from.Get()), PathOf(to.Get()), joint->breakForce()};
    }
    void SetParasObject(const std::vector<std::string>& p, const ModelObjectData&) override {
        GameplayMgr* world = GameMgr::instance->gameplayMgr.Get();
        engine::GameObject* a = p.size() == 3 ? world->GetObjectInMap(p[0]) : nullptr;
        engine::GameObject* b = p.size() == 3 ? world->GetObjectInMap(p[1]) : nullptr;
        std::optional<float> force = p.size() == 3 ? SaveLoadMapMgr::ParaFloat(p[2]) : std::nullopt;
        if (!a || !b || !force) {
            engine::Log::Error("MapLink: its ends or break force are missing", gameObject());
            return;
        }
        Connect(a, b, *force);
    }
};

}  // namespace maptest
