#include <gtest/gtest.h>
#include "UiTestUtil.h"

using namespace engine;
using namespace uitest;

namespace {

// Rectangles in the container's space, measured from its upper-left corner with y down, so
// the expected numbers read like the layout's own description.
struct Box {
    float x, y, w, h;
};

Box BoxIn(GameObject* container, GameObject* child) {
    auto* c = container->GetComponent<RectTransform>();
    auto* k = child->GetComponent<RectTransform>();
    Vec2 corners[4];
    k->GetWorldCorners(corners);
    Vec2 ul = ScreenToRectLocal(*c, corners[1]);
    Vec2 lr = ScreenToRectLocal(*c, corners[3]);
    Rect cr = c->rect();
    return {ul.x - cr.x, cr.yMax() - ul.y, lr.x - ul.x, ul.y - lr.y};
}

void ExpectBox(GameObject* container, GameObject* child, Box want) {
    Box b = BoxIn(container, child);
    SCOPED_TRACE(child->name());
    EXPECT_NEAR(b.x, want.x, 1e-3f);
    EXPECT_NEAR(b.y, want.y, 1e-3f);
    EXPECT_NEAR(b.w, want.w, 1e-3f);
    EXPECT_NEAR(b.h, want.h, 1e-3f);
}

class Layouts : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(550, 300);
        canvas = MakeCanvas();
        h.RunFrames(1);
    }
    GameObject* Container(Vec2 size) { return MakeRect("Container", canvas->gameObject(), {0, 0}, size); }
    test::Harness h;
    Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(Layouts, VerticalStacksWithPaddingAndSpacingAndFollowsChildChanges) {
    GameObject* box = Container({300, 500});
    auto* v = box->AddComponent<VerticalLayoutGroup>();
    v->padding = {10, 20, 5, 0};  // left, right, top, bottom
    v->spacing = 8;
    GameObject* a = MakeRect("A", box, {0, 0}, {100, 40});
    GameObject* b = MakeRect("B", box, {0, 0}, {50, 60});
    GameObject* c = MakeRect("C", box, {0, 0}, {80, 30});
    h.RunFrames(1);
    ExpectBox(box, a, {10, 5, 100, 40});
    ExpectBox(box, b, {10, 53, 50, 60});
    ExpectBox(box, c, {10, 121, 80, 30});

    // Switching one off closes the gap before the next drawing; switching it on opens it.
    b->SetActive(false);
    h.RunFrames(1);
    ExpectBox(box, c, {10, 53, 80, 30});
    b->SetActive(true);
    h.RunFrames(1);
    ExpectBox(box, c, {10, 121, 80, 30});
    // Adding and removing children.
    GameObject* d = MakeRect("D", box, {0, 0}, {10, 10});
    d->SetSiblingIndex(0);
    h.RunFrames(1);
    ExpectBox(box, a, {10, 23, 100, 40});
    Destroy(d);
    h.RunFrames(1);
    ExpectBox(box, a, {10, 5, 100, 40});

    // Stretching across and aligning.
    v->childControlWidth = true;
    h.RunFrames(1);
    ExpectBox(box, b, {10, 53, 270, 60});
    v->childControlWidth = false;
    v->childAlignment = TextAnchor::LowerCenter;
    c->GetComponent<RectTransform>()->SetSizeDelta({80, 30});
    h.RunFrames(1);
    // Total height 40 + 60 + 30 + 2 x 8 = 146, at the bottom of 495 inner units.
    ExpectBox(box, c, {10 + (270 - 80) / 2.0f, 5 + 495 - 30, 80, 30});
    EXPECT_NEAR(v->PreferredSize().y, 5 + 146, 1e-3f);
}

TEST_F(Layouts, HorizontalLinesUpAndWhenSwitchedOffLeavesChildrenWhereTheyAre) {
    GameObject* row = Container({600, 100});
    auto* hz = row->AddComponent<HorizontalLayoutGroup>();
    hz->spacing = 12;
    hz->childControlHeight = true;
    std::vector<GameObject*> kids;
    for (int i = 0; i < 3; ++i) kids.push_back(MakeRect("Map" + std::to_string(i), row, {0, 0}, {100 + 10.0f * i, 20}));
    h.RunFrames(1);
    ExpectBox(row, kids[0], {0, 0, 100, 100});
    ExpectBox(row, kids[1], {112, 0, 110, 100});
    ExpectBox(row, kids[2], {234, 0, 120, 100});

    // Off: the children keep their places even when one is moved or another is added.
    hz->SetEnabled(false);
    kids[0]->GetComponent<RectTransform>()->SetAnchoredPosition(kids[0]->GetComponent<RectTransform>()->anchoredPosition() +
                                                                 Vec2{0, -300});
    GameObject* late = MakeRect("Late", row, {0, 0}, {50, 50});
    h.RunFrames(2);
    ExpectBox(row, kids[1], {112, 0, 110, 100});
    ExpectBox(row, kids[0], {0, 300, 100, 100});
    EXPECT_EQ(ScreenOf(late), ScreenOf(row)) << "a new child stays at its own position";
    // On again: everything is lined up once more.
    hz->SetEnabled(true);
    h.RunFrames(1);
    ExpectBox(row, kids[0], {0, 0, 100, 100});
    ExpectBox(row, late, {366, 0, 50, 100});
}

TEST_F(Layouts, GridFillsRowsOfThreeAndAFitterSizesTheContent) {
    // An item list: three columns, the content grows with the items.
    GameObject* content = Container({400, 10});
    auto* crt = content->GetComponent<RectTransform>();
    crt->SetAnchors({0.5f, 1}, {0.5f, 1});
    crt->SetPivot({0.5f, 1});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 120};
    grid->spacing = {10, 6};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->padding = {15, 15, 4, 4};
    auto* fit = content->AddComponent<ContentSizeFitter>();
    fit->verticalFit = FitMode::PreferredSize;
    std::vector<GameObject*> items;
    for (int i = 0; i < 7; ++i) items.push_back(MakeRect("Item" + std::to_string(i), content, {0, 0}, {1, 1}));
    h.RunFrames(1);
    // 3 rows: 4 + 3 x 120 + 2 x 6 + 4.
    EXPECT_NEAR(crt->height(), 380, 1e-3f);
    EXPECT_NEAR(crt->width(), 400, 1e-3f) << "the width is not fitted";
    ExpectBox(content, items[0], {15, 4, 100, 120});
    ExpectBox(content, items[2], {235, 4, 100, 120});
    ExpectBox(content, items[3], {15, 130, 100, 120});
    ExpectBox(content, items[6], {15, 256, 100, 120});

    // Removing two items takes a row away.
    items[6]->SetActive(false);
    Destroy(items[5]);
    h.RunFrames(1);
    EXPECT_NEAR(crt->height(), 4 + 2 * 120 + 6 + 4, 1e-3f);

    // Flexible: as many columns as fit the width (450 inner units: 4 of 110 with the spacing).
    grid->constraint = GridConstraint::Flexible;
    crt->SetSizeDelta({480, crt->sizeDelta().y});
    h.RunFrames(1);
    ExpectBox(content, items[3], {345, 4, 100, 120});
}

TEST_F(Layouts, AFitterSizesTextAndNestedLayoutsSettleInOneFrame) {
    // A badge: a horizontal layout around a label whose fitter takes the text's size, and a
    // fitter on the badge taking the layout's size.
    GameObject* badge = Container({10, 10});
    auto* hz = badge->AddComponent<HorizontalLayoutGroup>();
    hz->padding = {14, 14, 4, 4};
    auto* badgeFit = badge->AddComponent<ContentSizeFitter>();
    badgeFit->horizontalFit = FitMode::PreferredSize;
    badgeFit->verticalFit = FitMode::PreferredSize;
    GameObject* label = MakeRect("Label", badge, {0, 0}, {10, 10});
    auto* text = label->AddComponent<Text>();
    text->SetText("3 NEW");
    text->SetFontSize(20);
    text->SetWordWrap(false);
    auto* labelFit = label->AddComponent<ContentSizeFitter>();
    labelFit->horizontalFit = FitMode::PreferredSize;
    labelFit->verticalFit = FitMode::PreferredSize;
    h.RunFrames(1);
    Vec2 want = text->preferredSize();
    EXPECT_GT(want.x, 30);
    EXPECT_GT(want.y, 15);
    auto* lrt = label->GetComponent<RectTransform>();
    auto* brt = badge->GetComponent<RectTransform>();
    EXPECT_NEAR(lrt->width(), want.x, 1e-3f);
    EXPECT_NEAR(brt->width(), want.x + 28, 1e-3f);
    EXPECT_NEAR(brt->height(), want.y + 8, 1e-3f);
    ExpectBox(badge, label, {14, 4, want.x, want.y});

    // Longer text: both sizes follow on the next frame.
    text->SetText("12 NEW ITEMS");
    h.RunFrames(1);
    Vec2 longer = text->preferredSize();
    EXPECT_GT(longer.x, want.x);
    EXPECT_NEAR(brt->width(), longer.x + 28, 1e-3f);
}
