/*
 * Checks that a child created in OnDestroyed, under the very object being destroyed, does not
 * outlive it: a few frames later it can no longer be found.
 */
#include <gtest/gtest.h>
#include "support/Harness.h"
using namespace engine;
namespace {
struct Ticker : Component { int n = 0; void OnFrame() override { ++n; } };
struct Spawner : Component {
    void OnDestroyed() override { CreateObject("late", gameObject())->AddComponent<Ticker>(); }
};
}
TEST(Probe, ChildMadeDuringDestroy) {
    test::Harness h;
    auto* g = CreateObject("dying");
    g->AddComponent<Spawner>();
    h.RunFrames(1);
    Destroy(g);
    h.RunFrames(3);
    EXPECT_EQ(FindObject("late"), nullptr);
}
