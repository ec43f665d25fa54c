/*
 * Sets up and drives the human control screen for the tests: it puts a human and a gun on the map,
 * opens the screen through the human's action menu and finds its widgets by name. The widget
 * lookups all go through the current control screen and give null when it or the widget is absent.
 * A human has to be placed before control is taken, and the joystick has to be measured before
 * stick points are computed from its size.
 */
#include "ControlFixture.h"
#include <cmath>
#include "game/core/utils/GameLayers.h"
#include "game/core/utils/TransformExt.h"
#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"

namespace controltest {

TW_REGISTER_COMPONENT(ControlTestGun)

HumanController* ControlTest::PlaceHuman(float x) {
    // The human starts above the ground and drops onto it; the extra game second after landing
    // lets the body come to rest.
    engine::GameObject* g = Place(ObjectId::TomatoMan2, {x, materialstest::kGroundTop + 1.2f});
    auto* human = g ? g->GetComponent<HumanController>() : nullptr;
    if (!human) return nullptr;
    h.RunUntil([human] { return human->IsOnGround(); }, 200);
    h.RunGameSeconds(1.0);
    return human;
}

ControlTestGun* ControlTest::MakeGun(engine::Vec2 p) {
    engine::GameObject* g = engine::CreateObject("ControlTestGun");
    g->SetLayer(engine::Layers::NameToLayer(GameLayers::Layer_Weapon));
    g->transform()->SetPosition(p);
    g->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    g->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.08f});
    auto* gun = g->AddComponent<ControlTestGun>();
    World().AddObjectToList(g);
    return gun;
}

UIControllHuman* ControlTest::TakeControl(HumanController* human) {
    GameplayMgr& world = World();
    // A double tap on the human: it alone is selected and its menu shows.
    world.objectSelected = human->gameObject();
    // The old selection is emptied first, so the human is its only entry when the menu is built
    // from it.
    world.ClearMultiSelection();
    world.multilObjectSelected.push_back(engine::Ref<engine::GameObject>(human->gameObject()));
    world.ShowSelectedObjectMenu();
    UIGameplay* screen = Gameplay();
    if (!screen) return nullptr;
    engine::Transform* button = screen->MenuActionButton(CategoryId::Living, ObjectAction::Controll);
    if (!button) {
        ADD_FAILURE() << "the human's menu has no Controll button";
        return nullptr;
    }
    // The click handler is invoked directly, so this step does not depend on where the button lies
    // on the screen.
    button->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    UIControllHuman* controls = Controls();
    return controls && controls->gameObject()->activeInHierarchy() ? controls : nullptr;
}

void ControlTest::WaitMeasured() {
    // The joystick is looked up again on each try, so the wait also covers a screen that has none
    // yet.
    ASSERT_TRUE(h.RunUntil([this] { return Joystick() && Joystick()->isMeasured(); }, 50));
}

engine::GameObject* ControlTest::Named(const std::string& name) {
    UIControllHuman* controls = Controls();
    engine::Transform* t = controls ? TransformExt::FindDeep(controls->transform(), name) : nullptr;
    return t ? t->gameObject() : nullptr;
}

VirtualJoystick* ControlTest::Joystick() {
    engine::GameObject* g = Named(UIControllHuman::kJoystickName);
    return g ? g->GetComponent<VirtualJoystick>() : nullptr;
}

RangeAimWeaponController* ControlTest::AimPad() {
    engine::GameObject* g = Named(UIControllHuman::kAimPadName);
    return g ? g->GetComponent<RangeAimWeaponController>() : nullptr;
}

void ControlTest::TapWidget(engine::GameObject* g) {
    ASSERT_NE(g, nullptr);
    h.Tap(CentreOf(g));
    h.RunFrames(2);
}

engine::Vec2 ControlTest::ScreenOf(engine::Vec2 world) {
    return GameMgr::instance->mainCamera->WorldToScreen(engine::Vec3{world, 0}).xy();
}

engine::Vec2 ControlTest::WorldOf(engine::Vec2 screen) {
    return GameMgr::instance->mainCamera->ScreenToWorld(screen).xy();
}

int ControlTest::TouchIdAt(engine::Vec2 position) {
    // Positions within half a pixel count as the same, which absorbs rounding; the first matching
    // touch wins.
    for (const engine::Touch& t : engine::Input::touches())
        if (engine::Vec2::Distance(t.position, position) < 0.5f) return t.fingerId;
    return -1;
}

}  // namespace controltest
