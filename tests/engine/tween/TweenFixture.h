#pragma once
// Boots the engine headless (0.02 s frames) with the tween module in the frame loop.
#include <gtest/gtest.h>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "support/Harness.h"

namespace engine::test {

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() {
        // The built-in module list may not carry the tween module yet in every build.
        for (auto& m : harness.engine().modules())
            if (std::string(m->Name()) == "Tweens") return;
        auto module = CreateTweenModule();
        module->Boot(harness.engine().config());
        harness.engine().AddModule(std::move(module));
    }
    Harness harness;
};

// A stand-in for another module's component with accessors (a UI rect or a renderer).
struct Tinted : Component {
    Color color{1, 1, 1, 1};
    Vec2 anchored{0, 0};
};

}  // namespace engine::test
