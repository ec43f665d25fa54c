// The pivot and scale handles over the selection: they sit on its centre every frame, turned
// with a single object; dragging out grows and dragging in shrinks every selected object
// uniformly within the scale limits; a human scales as a whole; an emptied selection hides
// them; a release ends every drag, so no stray drag rescales at a later press.
#include <cmath>
#include "HandlesFixture.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/ragdolls/human/HumanController.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"

using namespace handlestest;

namespace {

class ScaleHandles : public HandlesTest {
protected:
    void SetUp() override {
        HandlesTest::SetUp();
        a = Box(-0.5f);
        b = Box(0.5f);
        ASSERT_TRUE(a && b);
        Settle();
        // Held still from here: nothing moves but what the test moves.
        Pause();
        h.RunFrames(1);
    }
    static GameObject* Panel() { return Screen()->panelResizeObject.Get(); }
    static Vec2 PanelCentre() { return engine::RectOf(Panel())->WorldRect().center(); }
    Vec2 ScreenOf3(Vec3 p) { return World().mainCam->WorldToScreen(p).xy(); }
    static GameObject* Grip(const char* end = "GripMax") {
        return Named(end, Handles()->rectPivotX->gameObject());
    }
    // Canvas units per screen pixel.
    static float CanvasPerPixel() { return 1100.0f / static_cast<float>(engine::Screen::width()); }
    // A press on the x bar's outer grip and a drag along the bar, `pixels` farther from the
    // centre (negative: nearer).
    void DragGrip(float pixels) {
        const Vec2 centre = PanelCentre();
        const Vec2 grip = CentreOf(Grip());
        const Vec2 away = (grip - centre).Normalized();
        DragSteps(grip, centre + away * std::max((grip - centre).Length() + pixels, 0.0f), 6);
    }
    // The scale an object shows on the map (its own and its parents).
    static float ScaleOf(GameObject* g) { return std::fabs(g->transform()->lossyScale().y); }
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

TEST_F(ScaleHandles, TheySitOnTheSelectionsCentreEveryFrameTurnedWithASingleObject) {
    SelectAndShowHandles({a});
    ASSERT_TRUE(Panel()->activeInHierarchy());
    Vec2 expect = ScreenOf3(a->transform()->position());
    EXPECT_NEAR(PanelCentre().x, expect.x, 1.0f);
    EXPECT_NEAR(PanelCentre().y, expect.y, 1.0f);
    // Turned and moved: the handles follow at the next frame.
    a->transform()->SetPosition(Vec3{Above(-0.3f, 0.8f), 0});
    a->transform()->SetRotation(30);
    h.RunFrames(1);
    expect = ScreenOf3(a->transform()->position());
    EXPECT_NEAR(PanelCentre().x, expect.x, 1.0f);
    EXPECT_NEAR(PanelCentre().y, expect.y, 1.0f);
    EXPECT_NEAR(Panel()->transform()->rotation(), 30, 0.01f);
    // So does a camera move.
    World().mainCam->transform()->SetPosition(Vec3{Above(0.4f, 1.2f), -10});
    h.RunFrames(1);
    expect = ScreenOf3(a->transform()->position());
    EXPECT_NEAR(PanelCentre().x, expect.x, 1.0f);
    EXPECT_NEAR(PanelCentre().y, expect.y, 1.0f);

    // Two objects: the mean of their places, never turned.
    SelectAndShowHandles({a, b});
    expect = ScreenOf3((a->transform()->position() + b->transform()->position()) * 0.5f);
    EXPECT_NEAR(PanelCentre().x, expect.x, 1.0f);
    EXPECT_NEAR(PanelCentre().y, expect.y, 1.0f);
    EXPECT_NEAR(Panel()->transform()->rotation(), 0, 0.01f);
    // One of them destroyed: the handles sit over the one left.
    engine::Destroy(b);
    h.RunFrames(2);
    expect = ScreenOf3(a->transform()->position());
    EXPECT_NEAR(PanelCentre().x, expect.x, 1.0f);
    EXPECT_NEAR(PanelCentre().y, expect.y, 1.0f);
}

TEST_F(ScaleHandles, DraggingOutGrowsAndInShrinksEverySelectedObjectUniformlyWithinTheLimits) {
    struct Case {
        const char* name;
        float scaleA, scaleB;  // scaleB 0: a alone
        float pixels;
        float expectScale;     // < 0: worked out from the drag
    } cases[] = {
        {"one object, out", 1, 0, 60, -1},
        {"one object, in", 1, 0, -40, -1},
        {"one object of scale 2 starts from its own size", 2, 0, 30, -1},
        {"two of scales 0.5 and 2 end equal", 0.5f, 2, 25, -1},
        {"far out stops at the largest scale", 1, 0, 4000, 5},
        {"onto the centre stops at the smallest", 0.5f, 0, -1000, 0.3f},
    };
    auto* handles = Handles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a->GetComponent<IObjectActions>()->Resize(c.scaleA);
        if (c.scaleB > 0) b->GetComponent<IObjectActions>()->Resize(c.scaleB);
        const bool two = c.scaleB > 0;
        SelectAndShowHandles(two ? std::vector<GameObject*>{a, b} : std::vector<GameObject*>{a});
        ASSERT_GT(handles->defWidthPivot, 0);
        const float startWidth = handles->rectPivotX->width();
        EXPECT_NEAR(startWidth, two ? handles->defWidthPivot : c.scaleA * handles->defWidthPivot, 1e-3f);
        const float grip = (CentreOf(Grip()) - PanelCentre()).Length();
        DragGrip(c.pixels);
        // The pointer never came nearer the centre than 0.
        const float moved = std::max(grip + c.pixels, 0.0f) - grip;
        const float expect = c.expectScale > 0
                                 ? c.expectScale
                                 : std::clamp(startWidth + moved * CanvasPerPixel(), 0.3f * handles->defWidthPivot,
                                              5 * handles->defWidthPivot) / handles->defWidthPivot;
        EXPECT_NEAR(ScaleOf(a), expect, 0.02f);
        if (two) {
            EXPECT_NEAR(ScaleOf(b), ScaleOf(a), 1e-4f) << "the same absolute scale for both";
        }
        EXPECT_NEAR(handles->rectPivotX->width(), expect * handles->defWidthPivot, 0.5f);
        EXPECT_FLOAT_EQ(handles->rectPivotY->width(), handles->rectPivotX->width());
        EXPECT_FALSE(handles->corouScale.IsRunning()) << "the release ends the drag";
        a->GetComponent<IObjectActions>()->Resize(1);
        b->GetComponent<IObjectActions>()->Resize(1);
    }
}

TEST_F(ScaleHandles, AHumanWithSomeOfItsPartsSelectedScalesAsOne) {
    World().ClickItem(CategoryId::Living, ObjectId::TomatoMan2);
    World().SpawnSelectedItemAt(Above(1.2f, 1.0f));
    World().ClickItem(CategoryId::Living, ObjectId::None);
    GameObject* human = std::prev(World().allObjects.end())->first.Get();
    auto* controller = human ? human->GetComponent<HumanController>() : nullptr;
    ASSERT_NE(controller, nullptr);
    ASSERT_GE(controller->bodyParts.size(), 3u);
    h.RunFrames(2);
    struct Case {
        const char* name;
        bool withRoot;
    } cases[] = {{"two parts", false}, {"the human and two parts", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two parts hanging under the human's root part (which carries the human).
        std::vector<GameObject*> chosen;
        for (const auto& part : controller->bodyParts)
            if (part->gameObject() != human && chosen.size() < 2) chosen.push_back(part->gameObject());
        ASSERT_EQ(chosen.size(), 2u);
        if (c.withRoot) chosen.insert(chosen.begin(), human);
        SelectAndShowHandles(chosen);
        DragGrip(30);
        // The human scales as a whole: every part, selected or not, shows the one factor.
        EXPECT_NEAR(ScaleOf(human), 1 + 30 * CanvasPerPixel() / Handles()->defWidthPivot, 0.02f);
        for (const auto& part : controller->bodyParts) {
            SCOPED_TRACE(part->gameObject()->name());
            EXPECT_NEAR(ScaleOf(part->gameObject()), ScaleOf(human), 1e-4f);
        }
        human->GetComponent<IObjectActions>()->Resize(1);
        h.RunFrames(1);
    }
}

TEST_F(ScaleHandles, AnEmptiedSelectionHidesThemWithinAFrame) {
    SelectAndShowHandles({a, b});
    ASSERT_TRUE(Panel()->activeInHierarchy());
    World().ClearMultiSelection();
    h.RunFrames(1);
    EXPECT_FALSE(Panel()->activeInHierarchy());
    EXPECT_FALSE(Handles()->corouFollowTarget.IsRunning());
    // Shown again over an empty list, they hide at once.
    Screen()->ShowPanelResize();
    EXPECT_FALSE(Panel()->activeInHierarchy());
}

TEST_F(ScaleHandles, AReleaseEndsEveryDragSoNoStrayDragRescalesAtALaterPress) {
    SelectAndShowHandles({a});
    const float before = ScaleOf(a);
    // Two fingers press the handles, one on each grip; the second lifts first.
    const Vec2 outer = CentreOf(Grip("GripMax")), inner = CentreOf(Grip("GripMin"));
    h.TouchDown(0, outer);
    h.RunFrames(1);
    h.TouchDown(1, inner);
    h.RunFrames(1);
    EXPECT_NEAR(ScaleOf(a), before, 0.01f) << "a second press starts from where things stand";
    h.TouchUp(1, inner);
    h.RunFrames(1);
    h.TouchUp(0, outer);
    h.RunFrames(2);
    EXPECT_FALSE(Handles()->corouScale.IsRunning());
    // A later press and drag on the map, away from the handles, scales nothing.
    const Vec2 far = ScreenOf(Above(-1.5f, 1.7f));
    DragSteps(far, far + Vec2{200, 120}, 6);
    EXPECT_NEAR(ScaleOf(a), before, 0.01f);
}

TEST_F(ScaleHandles, TheActionMenusResizeHandsTheLiveSelectionToTheHandles) {
    World().ClearMultiSelection();
    World().multilObjectSelected.emplace_back(a);
    World().objectSelected = a;
    Screen()->ShowMenuAction(CategoryId::Material);
    Screen()->OnClickAction(CategoryId::Material, ObjectAction::Resize, nullptr);
    h.RunFrames(1);
    ASSERT_TRUE(Panel()->activeInHierarchy());
    EXPECT_EQ(Handles()->targetsScale, &World().multilObjectSelected) << "shared, not copied";
    // A change to the selection is seen at once.
    World().multilObjectSelected.emplace_back(b);
    h.RunFrames(1);
    const Vec2 expect = ScreenOf3((a->transform()->position() + b->transform()->position()) * 0.5f);
    EXPECT_NEAR(PanelCentre().x, expect.x, 1.0f);
    // The action again hides them, and their routines end.
    Screen()->OnClickAction(CategoryId::Material, ObjectAction::Resize, nullptr);
    h.RunFrames(1);
    EXPECT_FALSE(Panel()->activeInHierarchy());
    EXPECT_FALSE(Handles()->corouFollowTarget.IsRunning());
}

}  // namespace
