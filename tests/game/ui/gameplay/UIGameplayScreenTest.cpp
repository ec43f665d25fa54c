// The gameplay screen's frame as the player meets it on entering a map.
#include "GameplayScreenFixture.h"
#include "engine/core/Time.h"

using namespace gameplaytest;

namespace {

class LookTest : public GameplayScreenTest {
protected:
    static engine::test::HarnessOptions Pictures() {
        engine::test::HarnessOptions o;
        return o;
    }
    LookTest() : GameplayScreenTest(Pictures()) {}
};

TEST_F(LookTest, Screenshot) {
    Screen()->SelectCategoryTab(CategoryId::Material, true);
    h.RunFrames(30);
    EXPECT_TRUE(h.Screenshot("/tmp/gameplay.png"));
}

}  // namespace
