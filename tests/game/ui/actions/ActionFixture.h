#pragma once
// Fixtures of the action-menu tests: a catalogue object and a body part that keep their
// action states and count what they were asked (templates under resources/Tests/Actions), and
// a test base that boots to home, enters a map and takes the gameplay screen, with its action
// bars and mini bars built from the shipped templates and action table.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "game/core/data/CategoryId.h"
#include "game/core/data/ObjectAction.h"
#include "game/objects/base/BaseObjectController.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/ui/gameplay/UIGameplay.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "support/GameBoot.h"

namespace actiontest {

using namespace Tumblewick;

// A catalogue object of any category whose Active switches its state and whose hold action
// is counted.
class ActionTestItem : public BaseObjectController {
public:
    TW_COMPONENT_DERIVED(ActionTestItem, BaseObjectController, category, canHold)
    CategoryId category = CategoryId::FireArm;
    bool canHold = true;
    int holdActive = 0;
    int stopHoldActive = 0;

    CategoryId GetCategoryItem() override { return category; }
    bool IsHumanCanHold() override { return canHold; }
    void Active() override { SetStateAction(ObjectAction::Active, true); }
    void Deactive() override { SetStateAction(ObjectAction::Active, false); }
    void HoldActive() override { ++holdActive; }
    void StopHoldActive() override { ++stopHoldActive; }
};

// A body part whose human actions keep their states and are logged by name.
class ActionTestPart : public BaseBodyPartController {
public:
    TW_COMPONENT_NAME(ActionTestPart)
    static void DescribeFields(engine::FieldBuilder<ActionTestPart>& f) {
        f.TypeName("ActionTestPart");
        f.Inherit<BaseBodyPartController>();
    }
    std::vector<std::string> calls;
    int Count(const std::string& name) const;

    bool GetStateAction(ObjectAction action) override;
    void AutoAttack(bool on) override;
    void RunAnimWalk(bool on) override;
    void RunAnimSit(bool on) override;
    void ClearAnim() override;
    void Flip() override;
    void Pin(bool on) override;
};

class ActionTest : public ::testing::Test {
protected:
    static constexpr const char* kItemPath = "Tests/Actions/Item";
    static constexpr const char* kHumanPath = "Tests/Actions/Human";

    // Boots and enters map 0; ring: the remote configuration asks for the ring layout before
    // the screen wakes.
    void Enter(bool ring = false);
    void SetUp() override {}
    void TearDown() override;

    GameplayMgr& World() { return *GameMgr::instance->gameplayMgr; }
    UIGameplay& Ui() { return *ui; }

    // A test object of that category at p, registered like a placed item.
    ActionTestItem* Item(CategoryId category, engine::Vec2 p);
    // A test human at p; its root part is what the menu acts on for one human.
    engine::GameObject* Human(engine::Vec2 p);
    static ActionTestPart* RootPart(engine::GameObject* human);
    static ActionTestPart* HeadPart(engine::GameObject* human);

    // What a double tap on the object ends in: it alone is selected and its menu shown.
    void DoubleTap(engine::GameObject* object);
    // What the paused multi-selection ends in: these objects selected, the bar of the highest
    // menu priority shown.
    void SelectPaused(const std::vector<engine::GameObject*>& objects);

    engine::GameObject* Bar(CategoryId category);
    engine::Transform* Button(CategoryId category, ObjectAction action);
    bool MarkOn(CategoryId category, ObjectAction action);
    bool MenuShown();
    // Clicks the action-menu button as the player does (its button's click).
    void Click(CategoryId category, ObjectAction action);
    // The categories whose bars are shown.
    std::vector<CategoryId> ShownBars();

    engine::test::Harness h{gameboot::Quick()};
    UIGameplay* ui = nullptr;

private:
    void BuildStandIn();
};

}  // namespace actiontest
