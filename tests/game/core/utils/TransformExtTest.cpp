/*
 * Checks the helpers that search, change and wire up object trees, and the small vector and colour
 * helpers that share their way of leaving a component alone. Tests on the fixture build a tree,
 * call a helper and look at the objects afterwards; where something is destroyed or removed, a
 * frame runs before the result is counted. Listener tests fire the event by hand, so they need no
 * real input.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "game/core/utils/ColorUtils.h"
#include "game/core/utils/TransformExt.h"
#include "game/core/utils/UIEventExt.h"
#include "game/core/utils/VectorExt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "support/Harness.h"

using namespace Tumblewick;

namespace {

// Stands for "leave this component as it is". NaN is not equal even to itself, so code that looks
// for it has to use isnan instead of ==.
const float kKeep = std::numeric_limits<float>::quiet_NaN();

// An empty component of the test's own, so the counts by type include only those the tests add.
class Marker final : public engine::Component {};

class TransformExtTest : public ::testing::Test {
protected:
    engine::test::Harness harness;
};

TEST_F(TransformExtTest, FindDeepPrefersADirectChild) {
    engine::GameObject* root = engine::CreateObject("Root");
    engine::GameObject* first = engine::CreateObject("First", root);
    // Made before the direct child of the same name, and under an earlier branch, so a plain
    // depth-first search would return this one.
    engine::GameObject* deep = engine::CreateObject("Hand", first);
    engine::GameObject* direct = engine::CreateObject("Hand", root);
    // Sits two levels below the deep "Hand", so finding it needs a search of the whole tree.
    engine::GameObject* deeper = engine::CreateObject("Tip", engine::CreateObject("Inner", deep));
    EXPECT_EQ(TransformExt::FindDeep(root->transform(), "Hand"), direct->transform());
    EXPECT_EQ(TransformExt::FindDeep(root->transform(), "Tip"), deeper->transform());
    EXPECT_EQ(TransformExt::FindDeep(root->transform(), "Missing"), nullptr);
    EXPECT_EQ(TransformExt::FindDeep(nullptr, "Hand"), nullptr);
}

TEST_F(TransformExtTest, NaNKeepsAComponent) {
    engine::GameObject* g = engine::CreateObject("Thing");
    g->transform()->SetLocalScale(engine::Vec3{2, 3, 1});
    TransformExt::SetLocalScale(g->transform(), -1, kKeep, kKeep);
    EXPECT_EQ(g->transform()->localScale(), (engine::Vec3{-1, 3, 1}));
    TransformExt::SetPosition(g->transform(), kKeep, 5, kKeep);
    // The object has no parent, so local and world position are the same and both calls show up in
    // the one check below.
    TransformExt::SetLocalPosition(g->transform(), 1, kKeep, kKeep);
    EXPECT_EQ(g->transform()->position(), (engine::Vec3{1, 5, 0}));
    TransformExt::SetLocalRotation(g->transform(), kKeep, kKeep, 45);
    EXPECT_FLOAT_EQ(g->transform()->localRotation(), 45.0f);
    // Only the z angle turns an object here; the zeros for x and y must not reset it.
    TransformExt::SetLocalRotation(g->transform(), 0, 0, kKeep);
    EXPECT_FLOAT_EQ(g->transform()->localRotation(), 45.0f);
}

TEST_F(TransformExtTest, LookAtTurnsTheRightAxis) {
    engine::GameObject* g = engine::CreateObject("Gun");
    g->transform()->SetPosition(engine::Vec3{1, 1, 0});
    // The target is straight above, so the right axis must point along (0, 1).
    TransformExt::LookAt2D(g->transform(), {1, 3});
    EXPECT_NEAR(g->transform()->right().x, 0.0f, 1e-5f);
    EXPECT_NEAR(g->transform()->right().y, 1.0f, 1e-5f);
    // The target's z differs from the object's but has no part in the turn, which stays in the
    // plane.
    TransformExt::LookAt(g->transform(), engine::Vec3{-4, 1, 7});
    EXPECT_NEAR(g->transform()->right().x, -1.0f, 1e-5f);
    // From its own position there is no direction to look in, so the last rotation is kept.
    TransformExt::LookAt2D(g->transform(), {1, 1});  // its own position: unchanged
    EXPECT_NEAR(g->transform()->right().x, -1.0f, 1e-5f);
}

TEST_F(TransformExtTest, LayersReachInactiveDescendants) {
    engine::GameObject* root = engine::CreateObject("Root");
    engine::GameObject* child = engine::CreateObject("Child", root);
    // Switched off before the grandchild is added, so the walk has to pass through an inactive
    // object to reach it.
    child->SetActive(false);
    engine::GameObject* grandchild = engine::CreateObject("Grandchild", child);
    TransformExt::SetLayerRecursively(root->transform(), 5);
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(grandchild->layer(), 5);
}

TEST_F(TransformExtTest, DestroyChildrenLeavesNone) {
    engine::GameObject* root = engine::CreateObject("Root");
    for (int i = 0; i < 3; ++i) engine::CreateObject("Child" + std::to_string(i), root);
    TransformExt::DestroyChildren(root->transform());
    harness.RunFrames(1);
    EXPECT_EQ(root->childCount(), 0);
}

TEST_F(TransformExtTest, RemovingComponentsByType) {
    engine::GameObject* root = engine::CreateObject("Root");
    engine::GameObject* child = engine::CreateObject("Child", root);
    child->SetActive(false);
    root->AddComponent<Marker>();
    root->AddComponent<Marker>();
    child->AddComponent<Marker>();
    // Removes one marker although the object has two, and leaves the inactive child alone.
    UIEventExt::RemoveComponent<Marker>(root);
    harness.RunFrames(1);
    EXPECT_EQ(root->GetComponents<Marker>().size(), 1u);
    // Takes the remaining one on the root and the one on the inactive child.
    UIEventExt::RemoveComponentsInChildren<Marker>(root);
    harness.RunFrames(1);
    EXPECT_TRUE(root->GetComponents<Marker>().empty());
    EXPECT_TRUE(child->GetComponents<Marker>().empty());

    // The object's own ones only; the first one found in the tree only.
    root->AddComponent<Marker>();
    root->AddComponent<Marker>();
    child->AddComponent<Marker>();
    UIEventExt::RemoveComponents<Marker>(root);
    harness.RunFrames(1);
    EXPECT_TRUE(root->GetComponents<Marker>().empty());
    EXPECT_EQ(child->GetComponents<Marker>().size(), 1u);
    UIEventExt::RemoveComponentInChildren<Marker>(root);
    harness.RunFrames(1);
    EXPECT_TRUE(child->GetComponents<Marker>().empty());
    // Neither an empty tree nor a null object may crash.
    UIEventExt::RemoveComponentInChildren<Marker>(root);  // none left: nothing happens
    UIEventExt::RemoveComponent<Marker>(nullptr);
}

TEST_F(TransformExtTest, PointerEventsReachTheirCallbacks) {
    engine::GameObject* button = engine::CreateObject("Fire");
    int downs = 0, ups = 0;
    engine::Vec2 at;
    UIEventExt::AddListener(button, engine::EventTriggerType::PointerDown, [&] { ++downs; });
    // A second listener for the same event is added beside the first and does not replace it, so
    // one press counts 2.
    UIEventExt::AddListener(button, engine::EventTriggerType::PointerDown, [&] { ++downs; });
    UIEventExt::AddEntry(button, engine::EventTriggerType::PointerUp, [&](engine::PointerEventData& e) {
        ++ups;
        at = e.position;
    });
    auto* trigger = button->GetComponent<engine::EventTrigger>();
    ASSERT_NE(trigger, nullptr) << "made on first use";
    EXPECT_EQ(button->GetComponents<engine::EventTrigger>().size(), 1u) << "and reused after";
    EXPECT_EQ(trigger->triggers().size(), 3u) << "one entry per listener";
    engine::PointerEventData e;
    e.position = {12, 34};
    trigger->OnPointerDown(e);
    trigger->OnPointerUp(e);
    // No listener was added for clicks, so this must change neither counter.
    trigger->OnPointerClick(e);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(at, (engine::Vec2{12, 34}));

    engine::LogCapture log;
    EXPECT_FALSE(UIEventExt::AddListener(nullptr, engine::EventTriggerType::PointerDown, [] {}));
    // An empty callback is refused when it is added, and no entry is left behind that would fail
    // when the event fires.
    EXPECT_FALSE(UIEventExt::AddListener(button, engine::EventTriggerType::PointerDown, nullptr));
    EXPECT_EQ(trigger->triggers().size(), 3u);
}

TEST_F(TransformExtTest, AddButtonListenerFindsTheButtonDeepDown) {
    engine::GameObject* screen = engine::CreateObject("Screen");
    engine::GameObject* panel = engine::CreateObject("Panel", screen);
    auto* button = engine::CreateObject("bt_Close", panel)->AddComponent<engine::Button>();
    // Has the name prefix of a button but no Button component, so the search finds it and the call
    // still returns false.
    engine::CreateObject("bt_Plain", panel);
    int clicks = 0;
    EXPECT_TRUE(TransformExt::AddButtonListener(screen->transform(), "bt_Close", [&] { ++clicks; }));
    button->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
    engine::LogCapture log;
    EXPECT_FALSE(TransformExt::AddButtonListener(screen->transform(), "bt_Plain", [&] { ++clicks; }));
    EXPECT_FALSE(TransformExt::AddButtonListener(screen->transform(), "bt_Missing", [&] { ++clicks; }));
    EXPECT_TRUE(log.Contains("bt_Missing"));
}

TEST(VectorExt, ReplacesComponentsAndStretchesShortVectors) {
    EXPECT_EQ(VectorExt::WithXY({1, 2}, kKeep, 5), (engine::Vec2{1, 5}));
    EXPECT_EQ(VectorExt::WithXYZ({1, 2, 3}, 0, kKeep, kKeep), (engine::Vec3{0, 2, 3}));
    // A zero vector has no direction to stretch along, so it stays zero and may come back shorter
    // than the length asked for.
    EXPECT_EQ(VectorExt::AtLeastLength2D({0, 0}, 2), (engine::Vec2{0, 0}));
    // The length 0.5 is scaled by 4 to reach 2, while (3, 4) already has length 5 and is left as
    // it is.
    engine::Vec2 stretched = VectorExt::AtLeastLength2D({0, 0.5f}, 2);
    EXPECT_NEAR(stretched.y, 2.0f, 1e-6f);
    EXPECT_EQ(VectorExt::AtLeastLength2D({3, 4}, 2), (engine::Vec2{3, 4}));
    EXPECT_NEAR(VectorExt::AtLeastLength({1, 0, 0}, 3).x, 3.0f, 1e-6f);
}

TEST(ColorUtils, OutOfRangeValuesKeepTheChannel) {
    engine::Color c{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(ColorUtils::WithChannels(c, -1, -1, -1, -1), c);
    EXPECT_EQ(ColorUtils::WithChannels(c, -1, -1, -1, 0.5f), (engine::Color{0.1f, 0.2f, 0.3f, 0.5f}));
    // Each channel is judged separately: 1.5, NaN and -1 are outside 0 to 1 and keep the old
    // value, while 0 is a valid value and is set.
    EXPECT_EQ(ColorUtils::WithChannels(c, 1.5f, kKeep, 0, -1), (engine::Color{0.1f, 0.2f, 0.0f, 0.4f}));
    engine::Rgba8 p{10, 20, 30, 40};
    // The byte version takes 0 to 255 with both ends included, so 256 keeps red and 255 sets
    // alpha.
    EXPECT_EQ(ColorUtils::WithChannels32(p, 256, -1, 0, 255), (engine::Rgba8{10, 20, 0, 255}));
}

}  // namespace
