// Continuous collision: bodies are discrete unless they carry the bullet flag, and the
// time-of-impact pass only runs on steps where an awake flagged body could pass through
// something. A flagged fast body stops at a thin wall.
#include <functional>
#include "PhysicsTestUtil.h"
#include "engine/core/Lifecycle.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using namespace physics_test;

namespace {

// A static wall 0.1 units thick, its near face at x = 5.95.
GameObject* ThinWall(Vec2 centre = {6, 0}) {
    GameObject* g = CreateObject("Wall");
    g->transform()->SetPosition(centre);
    // There is no Rigidbody2D, so the wall is static. The argument is the wall's centre: at x = 3
    // the near face lies at 2.95.
    g->AddComponent<BoxCollider2D>()->SetSize({0.1f, 6});
    return g;
}

// A body without gravity moving right.
Rigidbody2D* Shot(const std::string& name, Vec2 at, float speed, bool flagged, bool round = true) {
    GameObject* g = CreateObject(name);
    g->transform()->SetPosition(at);
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetBullet(flagged);
    // Ball and box are both 0.1 units across, as thin as the wall. At a step of 1/60 s a speed of
    // 200 covers about 3.3 units, so without the continuous pass a shot can be in front of the
    // wall in one step and behind it in the next.
    if (round) g->AddComponent<CircleCollider2D>()->SetRadius(0.05f);
    else g->AddComponent<BoxCollider2D>()->SetSize({0.1f, 0.1f});
    rb->SetVelocity({speed, 0});
    return rb;
}

// Tells about the latest step only, so a caller that runs several frames has to ask after each one
// and keep the result.
bool LastStepContinuous() { return PhysicsWorld::Get()->lastStepContinuous(); }

}  // namespace

TEST_F(PhysicsTest, AFlaggedFastBodyStopsAtAThinWall) {
    struct Case {
        const char* name;
        std::function<Rigidbody2D*()> make;
    } cases[] = {
        {"small ball", [] { return Shot("Ball", {0, 0}, 200, true); }},
        {"small box", [] { return Shot("Box", {0, 0}, 200, true, false); }},
        {"flagged once in flight",
         [] {
             // The flag is set after the body, its collider and its velocity exist, so it must
             // also take effect on a body that is already complete.
             Rigidbody2D* rb = Shot("Late", {0, 0}, 200, false);
             rb->SetBullet(true);
             return rb;
         }},
        {"spinning blade",
         [] {
             GameObject* g = CreateObject("Blade");
             auto* rb = g->AddComponent<Rigidbody2D>();
             rb->SetGravityScale(0);
             rb->SetBullet(true);
             g->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.04f});
             rb->SetVelocity({150, 0});
             rb->SetAngularVelocity(5000);
             return rb;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* wall = ThinWall();
        auto* rec = wall->AddComponent<Recorder>();
        Rigidbody2D* rb = c.make();
        bool ranPass = false;
        for (int i = 0; i < 20; ++i) {
            // One frame at a time, so that neither a step with the continuous pass nor the moment
            // of passing the wall's centre at x = 6 is missed.
            h.RunFrames(1);
            ranPass = ranPass || LastStepContinuous();
            if (rb->position().x >= 6.0f) {
                ADD_FAILURE() << "through the wall after step " << i;
                break;
            }
        }
        // Stopping alone is not enough: the pass must have run, and the wall must have heard the
        // hit.
        EXPECT_TRUE(ranPass);
        EXPECT_FALSE(rec->begins.empty());
        Destroy(wall);
        Destroy(rb->gameObject());
        // Lets the destruction finish before the next case puts its wall and shot in the same
        // places.
        h.RunFrames(1);
    }
}

// Each case builds a scene, runs a single step and checks whether the continuous pass ran. Nearly
// all cases expect it not to, since the pass should cost nothing unless an awake, flagged body
// could reach something it collides with.
TEST_F(PhysicsTest, TheContinuousPassRunsOnlyWhenAFlaggedBodyCanPassThroughSomething) {
    struct Case {
        const char* name;
        std::function<void()> build;
        bool continuous;
    } cases[] = {
        {"a pile of unflagged bodies and an unflagged fast one",
         [] {
             Ground();
             // Five columns 1.1 apart and four rows 1.05 apart. Crate 7, for example, is in column
             // 2 and row 1, at x = 0.2 and y = 1.55. The small gaps keep the crates from starting
             // inside each other.
             for (int i = 0; i < 20; ++i) Box("Crate", {float(i % 5) * 1.1f - 2, 0.5f + float(i / 5) * 1.05f});
             ThinWall({3, 0});
             Shot("Fast", {0, 3}, 200, false);
         },
         false},
        {"a flagged body resting on the ground",
         [] {
             Ground();
             Ball("Stone", {0, 0.5f})->GetComponent<Rigidbody2D>()->SetBullet(true);
         },
         false},
        {"a flagged fast body with nothing in reach", [] { Shot("Arrow", {0, 0}, 200, true); }, false},
        {"a flagged slow body next to a wall",
         [] {
             // The wall's near face is at 0.15 and the ball's front at 0.05. A speed of 2 covers
             // about 0.03 units in 1/60 s, so the gap of 0.1 is not crossed in this step.
             ThinWall({0.2f, 0});
             Shot("Slow", {0, 0}, 2, true);
         },
         false},
        {"a flagged fast body with a wall within this step", [] {
             ThinWall({3, 0});
             Shot("Arrow", {0, 0}, 200, true);
         },
         true},
        {"a flagged fast body turning into a wall",
         [] {
             ThinWall({0.6f, 0});
             // The linear speed is 0, so the turning alone has to be enough to make the pass run.
             Rigidbody2D* rb = Shot("Blade", {0, 0}, 0, true, false);
             // The blade becomes 1 unit long, which puts its tips 0.5 from the centre, close to
             // the wall's near face at 0.55.
             rb->GetComponent<BoxCollider2D>()->SetSize({1, 0.04f});
             rb->SetAngularVelocity(5000);
         },
         true},
        {"a flagged body that sleeps",
         [] {
             ThinWall({3, 0});
             // Sleep comes last, after the velocity has been set, so the body is asleep when the
             // step begins.
             Shot("Asleep", {0, 0}, 200, true)->Sleep();
         },
         false},
        {"a body whose flag was cleared",
         [] {
             ThinWall({3, 0});
             Shot("Cleared", {0, 0}, 200, true)->SetBullet(false);
         },
         false},
        {"a flagged fast body whose layer ignores the wall's",
         [] {
             ThinWall({3, 0})->SetLayer(1);
             Rigidbody2D* rb = Shot("Ghost", {0, 0}, 200, true);
             rb->gameObject()->SetLayer(2);
             Physics2D::SetLayerCollision(1, 2, false);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.build();
        h.RunFrames(1);
        EXPECT_EQ(LastStepContinuous(), c.continuous);
        Scene::Clear();
        // The layer matrix is not part of the scene, so clearing the scene does not undo the
        // change made by the last case.
        Physics2D::ResetLayerCollisions();
        h.RunFrames(1);
        // The world's count of flagged bodies must return to zero after every case, including the
        // one that cleared its flag by hand. A count left too high would carry over into the next
        // case.
        EXPECT_EQ(PhysicsWorld::Get()->bulletCount(), 0u);
    }
}

TEST_F(PhysicsTest, AFlaggedShotIntoARestingPileLeavesThePileStanding) {
    Ground();
    std::vector<GameObject*> crates;
    // A column of three unit crates with centres at y = 0.5, 1.5 and 2.5. The shot flies at y =
    // 0.5 and so meets the lowest one, which carries the others, on its face at x = 3.5.
    for (int i = 0; i < 3; ++i) crates.push_back(Box("Crate", {4, 0.5f + float(i)}, {1, 1}));
    h.RunSeconds(2);  // settled
    Rigidbody2D* shot = Shot("Shot", {-2, 0.5f}, 200, true);
    shot->SetMass(0.001f);  // light enough not to knock the crate away
    bool ranPass = false;
    for (int i = 0; i < 100; ++i) {
        h.RunFrames(1);
        ranPass = ranPass || LastStepContinuous();
        // Stopped by the first crate, not through it, and not one crate sinks into the ground.
        if (shot->position().x > 4.5f) {
            ADD_FAILURE() << "the shot passed through the crate after step " << i;
            break;
        }
        // A resting crate has its centre at 0.5, so 0.05 units of sinking are allowed. This is
        // checked after every step because a crate could sink and be pushed out again before the
        // end.
        for (GameObject* c : crates) ASSERT_GT(c->transform()->position().y, 0.45f) << "step " << i;
        // Every contact is back on after the step.
        for (b2Contact* k = PhysicsWorld::Get()->world().GetContactList(); k; k = k->GetNext())
            ASSERT_TRUE(k->IsEnabled()) << "step " << i;
    }
    EXPECT_TRUE(ranPass);
}
