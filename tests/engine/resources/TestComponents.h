#pragma once
// Small components used by the template tests (registered in TestComponents.cpp).
#include <memory>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TextAsset.h"
#include "engine/serial/Enum.h"

namespace tpl {

// Hook calls in order, "Hook:object" (cleared by each test).
std::vector<std::string>& Events();

struct IHittable {
    virtual ~IHittable() = default;
    virtual int Hits() const = 0;
};

TW_ENUM(LimbKind, Torso, Head = 5, Arm, Leg)

class TestLimb : public engine::Component, public IHittable {
public:
    TW_COMPONENT(TestLimb, kind, strength, anchor, tint, label, flag, target, partner, hittable, parts)
    LimbKind kind = LimbKind::Torso;
    float strength = 1;
    engine::Vec2 anchor;
    engine::Color tint;
    std::string label;
    bool flag = false;
    engine::Ref<engine::GameObject> target;
    engine::Ref<TestLimb> partner;
    engine::Ref<IHittable> hittable;
    std::vector<engine::Ref<engine::GameObject>> parts;
    // Set during OnCreated: what the fields held then.
    float strengthSeenAtCreate = -1;
    int Hits() const override { return 7; }
    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override;
};

class TestRig : public engine::Component {
public:
    TW_COMPONENT(TestRig, characterType, head, limbs, rootTransform)
    int characterType = 0;
    engine::Ref<TestLimb> head;
    std::vector<engine::Ref<TestLimb>> limbs;
    engine::Ref<engine::Transform> rootTransform;
    bool headWasSetAtCreate = false;
    void OnCreated() override;
    void OnDestroyed() override;
};

// Fields of the base first, then its own.
class TestFancyRig : public TestRig {
public:
    TW_COMPONENT_DERIVED(TestFancyRig, TestRig, speed)
    float speed = 0;
};

class TestLoader : public engine::Component {
public:
    TW_COMPONENT(TestLoader, table, spawn)
    std::shared_ptr<engine::TextAsset> table;
    std::shared_ptr<engine::GameObject> spawn;
};

// Getter/setter properties on a component.
class TestDial : public engine::Component {
public:
    TW_COMPONENT_NAME(TestDial)
    static void DescribeFields(engine::FieldBuilder<TestDial>& f) {
        f.TypeName("TestDial");
        f.Property("value", &TestDial::value, &TestDial::SetValue);
    }
    float value() const { return value_; }
    void SetValue(float v) { value_ = v > 10 ? 10 : v; }

private:
    float value_ = 0;
};

// Not registered: Instantiate cannot copy it.
class TestScratch : public engine::Component {};

}  // namespace tpl
