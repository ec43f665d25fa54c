// The colour pad on a small fixture (a field with its knob on a screen-space canvas): the knob
// follows the pointer, the position it reports stays in [-1, 1] with the corners included,
// and after a window resize the pointer still maps onto the field. With no mod editor
// registered, a pick tells no one.
#include <gtest/gtest.h>
#include <vector>
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/UIMgr.h"
#include "game/ui/controls/PanelColorController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/resources/TemplateLoader.h"
#include "engine/ui/RectTransform.h"
#include "support/GameBoot.h"

using namespace Tumblewick;
using engine::Vec2;

namespace {

constexpr const char* kPad = R"({
  "name": "PadCanvas",
  "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 40}, {"type": "CanvasScaler"}],
  "children": [{
    "name": "Field",
    "components": [
      {"type": "RectTransform", "anchorMin": {"x": 0.5, "y": 0.5}, "anchorMax": {"x": 0.5, "y": 0.5},
       "pivot": {"x": 0.5, "y": 0.5}, "anchoredPosition": {"x": 120, "y": -40}, "sizeDelta": {"x": 300, "y": 160}},
      {"type": "Image", "raycastTarget": true},
      {"type": "PanelColorController", "Background": "@Field", "Knob": "@Field/Knob"}
    ],
    "children": [{
      "name": "Knob",
      "components": [
        {"type": "RectTransform", "anchorMin": {"x": 0.5, "y": 0.5}, "anchorMax": {"x": 0.5, "y": 0.5},
         "pivot": {"x": 0.5, "y": 0.5}, "sizeDelta": {"x": 24, "y": 24}},
        {"type": "Image", "raycastTarget": false}
      ]
    }]
  }]
})";

class ColourPad : public ::testing::Test {
public:
    ColourPad() : h(gameboot::Quick()) {}
    void SetUp() override {
        ASSERT_TRUE(h.booted());
        ASSERT_TRUE(gameboot::BootToHome(h));
        std::string error;
        proto = engine::TemplateLoader::Build(kPad, "Tests/ColourPad", &error);
        ASSERT_TRUE(proto) << error;
        root = engine::Instantiate(proto.get());
        ASSERT_NE(root, nullptr);
        pad = root->GetComponentInChildren<PanelColorController>();
        ASSERT_NE(pad, nullptr);
        h.RunFrames(2);
        PanelColorController::onSelectColorChange = [this](UIModEditor&, Vec2 p) { told.push_back(p); };
    }
    void TearDown() override {
        PanelColorController::onSelectColorChange = nullptr;
        if (root) engine::Destroy(root);
    }
    engine::Rect Field() const { return pad->Background->WorldRect(); }
    Vec2 KnobCentre() const { return pad->Knob->WorldRect().center(); }
    // The field's point at (u, v) in [-1, 1] (beyond it for larger values).
    Vec2 At(float u, float v) const {
        const engine::Rect f = Field();
        return f.center() + Vec2{u * f.width * 0.5f, v * f.height * 0.5f};
    }
    void Press(Vec2 p) {
        h.TouchDown(0, p);
        h.RunFrames(1);
    }
    void Move(Vec2 p) {
        h.TouchMove(0, p);
        h.RunFrames(1);
    }
    void Release(Vec2 p) {
        h.TouchUp(0, p);
        h.RunFrames(1);
    }

    engine::test::Harness h;
    std::shared_ptr<engine::GameObject> proto;
    engine::GameObject* root = nullptr;
    PanelColorController* pad = nullptr;
    std::vector<Vec2> told;
};

void ExpectPicks(ColourPad& t, Vec2 expect) {
    EXPECT_NEAR(t.pad->offsetInside.x, expect.x, 0.01f);
    EXPECT_NEAR(t.pad->offsetInside.y, expect.y, 0.01f);
    const Vec2 knob = t.At(expect.x, expect.y);
    EXPECT_NEAR(t.KnobCentre().x, knob.x, 0.6f);
    EXPECT_NEAR(t.KnobCentre().y, knob.y, 0.6f);
}

TEST_F(ColourPad, TheKnobFollowsThePointerAndThePositionStaysWithinTheField) {
    ASSERT_GT(pad->sizeBgX, 0);
    ASSERT_GT(pad->sizeBgY, 0);
    EXPECT_NEAR(pad->sizeBgX, Field().width * 0.5f, 0.01f) << "half the field, in screen pixels";
    EXPECT_NEAR(pad->sizeBgY, Field().height * 0.5f, 0.01f);
    struct Case {
        const char* name;
        Vec2 pointer;  // in half-field units about the centre
        Vec2 expect;
    } cases[] = {
        {"the centre", {0, 0}, {0, 0}},
        {"the left edge at mid-height", {-1, 0}, {-1, 0}},
        {"inside", {0.5f, -0.25f}, {0.5f, -0.25f}},
        {"far beyond the upper right corner", {6, 9}, {1, 1}},
        {"beyond the lower left corner", {-3, -1.5f}, {-1, -1}},
        {"beyond the bottom edge", {0.2f, -4}, {0.2f, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A press inside, then a drag to the point (a drag that leaves the field is held to
        // its edge); the knob follows every frame.
        Press(At(0, 0));
        ExpectPicks(*this, {0, 0});
        Move(At(c.pointer.x * 0.5f, c.pointer.y * 0.5f));
        Move(At(c.pointer.x, c.pointer.y));
        ExpectPicks(*this, c.expect);
        Release(At(c.pointer.x, c.pointer.y));
        ExpectPicks(*this, c.expect);  // the release changes nothing
    }
    EXPECT_TRUE(told.empty()) << "no mod editor is registered, so no one is told";
    EXPECT_EQ(GameMgr::instance->uiMgr->uiModEditor.Get(), nullptr);
}

TEST_F(ColourPad, AfterAWindowResizeThePointerStillMapsOntoTheField) {
    const float before = pad->sizeBgX;
    for (Vec2 size : {Vec2{900, 700}, Vec2{1000, 400}}) {
        SCOPED_TRACE(size.x);
        engine::Screen::SetResolution(static_cast<int>(size.x), static_cast<int>(size.y));
        h.RunFrames(2);
        ASSERT_EQ(engine::Screen::width(), static_cast<int>(size.x));
        EXPECT_NEAR(pad->sizeBgX, Field().width * 0.5f, 0.01f) << "measured again";
        EXPECT_NEAR(pad->sizeBgY, Field().height * 0.5f, 0.01f);
        for (Vec2 p : {Vec2{0.5f, 0.5f}, Vec2{-1, 0}, Vec2{0.25f, -0.75f}}) {
            Press(At(p.x, p.y));
            ExpectPicks(*this, p);
            Release(At(p.x, p.y));
        }
        // A drag off the field is held to its corner.
        Press(At(0.5f, 0.5f));
        Move(At(3, 3));
        ExpectPicks(*this, {1, 1});
        Release(At(3, 3));
    }
    EXPECT_NE(pad->sizeBgX, before);
}

}  // namespace
