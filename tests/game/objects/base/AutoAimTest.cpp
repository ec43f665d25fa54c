// Auto-aim against the living fixture: the turn toward a target, the half turn of a mirrored
// object, no turn without a target, the joint and timer of a run, a second switch-on, and
// timers that never reach an inactive or destroyed object.
#include <cmath>
#include "ObjectFixture.h"
#include "engine/tween/Tween.h"

using namespace objecttest;

namespace {

float AngleTo(Vec2 from, Vec2 to) { return engine::Mathf::SignedAngle(Vec2{1, 0}, to - from); }
float Off(float a, float b) { return std::fabs(engine::Mathf::DeltaAngle(a, b)); }

}  // namespace

TEST_F(ObjectTest, AutoAimTurnsTowardALivingTargetWithinOnePeriodAndHalfATurnMoreWhenMirrored) {
    struct Case {
        const char* name;
        bool mirrored;
        float offset;
        float extra;
    };
    const Case cases[] = {
        {"facing right", false, 0, 0},
        {"mirrored", true, 0, 180},
        {"with an offset", false, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseObjectController* o = Spawn({-3, 2});
        GameObject* target = Target({-1, 4});
        ASSERT_NE(o, nullptr);
        ASSERT_NE(target, nullptr);
        if (c.mirrored) o->Flip();
        o->AutoAim(true, 6, c.offset);
        EXPECT_TRUE(o->GetStateAction(ObjectAction::AutoAim));
        EXPECT_EQ(LiveJoints<engine::DistanceJoint2D>(o->gameObject()), 1);
        const float goal = AngleTo(Body(o)->position(), Pos(target)) + c.offset + c.extra;
        const float start = Off(Rot(o), goal);
        // The search runs at the end of the first period; the turn starts right after.
        h.RunSeconds(BaseObjectController::kAimPeriod + 0.1f);
        EXPECT_LT(Off(Rot(o), goal), start - 10);
        h.RunSeconds(1.5f);
        EXPECT_LT(Off(Rot(o), goal), 1.0f);
        // The joint held it in place while it turned.
        EXPECT_LT(engine::Vec2::Distance(Body(o)->position(), Vec2{-3, 2}), 0.05f);
        o->AutoAim(false, 6, 0);
        engine::Destroy(o->gameObject());
        engine::Destroy(target);
        h.RunFrames(1);
    }
}

TEST_F(ObjectTest, AutoAimWithNoTargetInRangeDoesNotTurnUntilOneComesIntoRange) {
    BaseObjectController* o = Spawn({-3, 2});
    GameObject* target = Target({6, 2});  // 9 away, range 6
    ASSERT_NE(o, nullptr);
    ASSERT_NE(target, nullptr);
    o->AutoAim(true, 6, 0);
    h.RunSeconds(1.5f);
    EXPECT_LT(Off(Rot(o), 0), 0.5f);
    EXPECT_LT(engine::Vec2::Distance(Body(o)->position(), Vec2{-3, 2}), 0.05f);
    // Into range: it turns within the next period.
    target->GetComponent<engine::Rigidbody2D>()->SetPosition(Vec2{-3, 5});
    target->transform()->SetPosition(Vec2{-3, 5});
    h.RunSeconds(BaseObjectController::kAimPeriod + 0.1f);
    EXPECT_GT(Off(Rot(o), 0), 10);
    h.RunSeconds(1.5f);
    EXPECT_LT(Off(Rot(o), 90), 1.0f);
}

TEST_F(ObjectTest, AutoAimOffRemovesItsJointAndStopsAndTheObjectFalls) {
    BaseObjectController* o = Spawn({-3, 2});
    ASSERT_NE(Target({-1, 3}), nullptr);
    ASSERT_NE(o, nullptr);
    o->AutoAim(true, 6, 0);
    h.RunSeconds(1);
    o->AutoAim(false, 6, 0);
    EXPECT_FALSE(o->GetStateAction(ObjectAction::AutoAim));
    EXPECT_EQ(LiveJoints<engine::DistanceJoint2D>(o->gameObject()), 0);
    EXPECT_FALSE(o->tweenAim.IsActive());
    h.RunSeconds(0.5f);
    EXPECT_LT(Body(o)->position().y, 1.5f);
    EXPECT_FALSE(o->jointAutoAim);
}

TEST_F(ObjectTest, AutoAimSwitchedOnTwiceKeepsOneJointAndOneTimerAndLetsGoWhenOff) {
    BaseObjectController* o = Spawn({-3, 2});
    ASSERT_NE(o, nullptr);
    o->AutoAim(true, 6, 0);
    const engine::Tween first = o->tweenAim;
    o->AutoAim(true, 6, 0);
    h.RunFrames(2);
    EXPECT_EQ(LiveJoints<engine::DistanceJoint2D>(o->gameObject()), 1);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(o->tweenAim.IsActive());
    const engine::Tween second = o->tweenAim;
    o->AutoAim(false, 6, 0);
    h.RunFrames(2);
    EXPECT_EQ(LiveJoints<engine::DistanceJoint2D>(o->gameObject()), 0);
    EXPECT_FALSE(second.IsActive());
    // No joint left over holds it.
    h.RunSeconds(0.5f);
    EXPECT_LT(Body(o)->position().y, 1.5f);
}

TEST_F(ObjectTest, TheAimTimerStopsWithAnInactiveObjectResumesWhenActiveAndDiesWithIt) {
    BaseObjectController* o = Spawn({-3, 2});
    GameObject* target = Target({-1, 4});
    ASSERT_NE(o, nullptr);
    ASSERT_NE(target, nullptr);
    o->AutoAim(true, 6, 0);
    const engine::Tween first = o->tweenAim;
    h.RunSeconds(1.5f);
    const float aimed = Rot(o);
    EXPECT_LT(Off(aimed, 45), 1.0f);

    // Inactive (as in a pool): no tick turns it, even with the target moved.
    o->gameObject()->SetActive(false);
    EXPECT_FALSE(first.IsActive());
    target->transform()->SetPosition(Vec2{-3, 5});
    h.RunSeconds(1);
    EXPECT_LT(Off(o->transform()->rotation(), aimed), 0.01f);

    // Active again: it aims again, at the target's new place.
    o->gameObject()->SetActive(true);
    const engine::Tween resumed = o->tweenAim;
    EXPECT_TRUE(resumed.IsActive());
    h.RunSeconds(2);
    EXPECT_LT(Off(Rot(o), 90), 1.0f);

    // Destroyed: the timer goes with it.
    engine::Destroy(o->gameObject());
    h.RunFrames(2);
    EXPECT_FALSE(resumed.IsActive());
    h.RunSeconds(1);
}

TEST_F(ObjectTest, TheAimTimerEndsWithItsControllerWhenOnlyTheControllerIsRemoved) {
    BaseObjectController* o = Spawn({-3, 2});
    ASSERT_NE(Target({-1, 4}), nullptr);
    ASSERT_NE(o, nullptr);
    o->AutoAim(true, 6, 0);
    const engine::Tween timer = o->tweenAim;
    GameObject* g = o->gameObject();
    engine::Destroy(o);
    h.RunFrames(2);
    EXPECT_FALSE(timer.IsActive());
    EXPECT_EQ(g->GetComponent<BaseObjectController>(), nullptr);
    h.RunSeconds(1);
}
