/*
 * Computes where layout groups put their children and how much room they need. Arrange and
 * PreferredSize both start from LayoutChildren; Arrange then aligns the children as a block and
 * hands each rectangle to Place, while PreferredSize only measures. Inside the calculations y runs
 * downwards from the top edge, and Place alone converts that to the upward axis of RectTransform.
 * The grid takes its columns and rows from GridShape in both methods, so the two agree on its
 * shape.
 */
#include "engine/ui/LayoutGroup.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/EnabledList.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void LayoutGroup::DescribeFields(FieldBuilder<LayoutGroup>& f) {
    f.Add("padding", &LayoutGroup::padding);
    f.Add("childAlignment", &LayoutGroup::childAlignment);
}

const std::vector<LayoutGroup*>& LayoutGroup::All() { return EnabledList<LayoutGroup>::All(); }

void LayoutGroup::OnCreated() { RectOf(gameObject()); }

// Enabled groups are in the shared list and disabled ones leave it, so a walk over All() does not
// meet a switched-off layout.
void LayoutGroup::OnEnabled() { EnabledList<LayoutGroup>::Add(this); }

void LayoutGroup::OnDisabled() { EnabledList<LayoutGroup>::Remove(this); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    if (!gameObject()) return out;
    // Tests the child's own switch, not its parents'. A child being destroyed no longer takes up a
    // place.
    for (GameObject* c : gameObject()->children())
        if (c->activeSelf() && !c->IsDestroying())
            if (auto* r = c->GetComponent<RectTransform>()) out.push_back(r);
    return out;
}

void LayoutGroup::Place(RectTransform& child, const RectTransform&, float x, float yTop, float width, float height) {
    // Both anchors go to the parent's upper-left corner, so the size delta is the full size and
    // the position counts from that corner.
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta({width, height});
    Vec2 pv = child.pivot();
    // The anchored position is that of the pivot, with y upwards. A 100x40 child at x 10, yTop 20
    // with a centred pivot gets (60, -40).
    child.SetAnchoredPosition({x + width * pv.x, -yTop - height + height * pv.y});
}

// --- vertical and horizontal ---

void LinearLayoutGroup::DescribeFields(FieldBuilder<LinearLayoutGroup>& f) {
    f.Inherit<LayoutGroup>();
    f.Add("spacing", &LinearLayoutGroup::spacing);
    f.Add("childControlWidth", &LinearLayoutGroup::childControlWidth);
    f.Add("childControlHeight", &LinearLayoutGroup::childControlHeight);
}

void LinearLayoutGroup::Arrange() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->rect();
    float innerW = r.width - padding.left - padding.right;
    float innerH = r.height - padding.top - padding.bottom;
    auto kids = LayoutChildren();
    std::vector<Vec2> sizes;
    float total = 0;
    for (auto* k : kids) {
        Vec2 s = k->size();
        // Stretching works across the line only; along it each child keeps its own size.
        if (vertical_ && childControlWidth) s.x = innerW;
        if (!vertical_ && childControlHeight) s.y = innerH;
        sizes.push_back(s);
        total += vertical_ ? s.y : s.x;
    }
    // There is one gap fewer than children. The test for an empty list matters because size() - 1
    // is unsigned and would wrap round.
    if (!kids.empty()) total += spacing * float(kids.size() - 1);
    // Reads the alignment as a 3x3 table, row by row: value 5 gives column 2 and row 1, so right
    // and middle.
    int hz = static_cast<int>(childAlignment) % 3, vt = static_cast<int>(childAlignment) / 3;
    // Offset of a used length within the room: start, middle or end. When the content is too long
    // the result is negative, so centred content of 140 in 100 starts at -20 and sticks out
    // equally on both sides.
    auto along = [](int a, float room, float used) { return a == 0 ? 0.0f : a == 1 ? (room - used) * 0.5f : room - used; };
    // The total must be known before the first child is placed. Three children 50 high with
    // spacing 10 need 170; centred in 300 they start 65 below the padding.
    float cursor = vertical_ ? padding.top + along(vt, innerH, total) : padding.left + along(hz, innerW, total);
    for (size_t i = 0; i < kids.size(); ++i) {
        Vec2 s = sizes[i];
        if (vertical_) {
            // Across the line each child is aligned by itself; a stretched one fills the room and
            // gets offset 0.
            float x = padding.left + along(hz, innerW, s.x);
            Place(*kids[i], *rt, x, cursor, s.x, s.y);
            cursor += s.y + spacing;
        } else {
            float y = padding.top + along(vt, innerH, s.y);
            Place(*kids[i], *rt, cursor, y, s.x, s.y);
            cursor += s.x + spacing;
        }
    }
}

Vec2 LinearLayoutGroup::PreferredSize() const {
    auto kids = LayoutChildren();
    float along = 0, across = 0;
    for (auto* k : kids) {
        Vec2 s = k->size();
        // Sizes add up along the line, while across it the largest child counts. Vertically, 80x20
        // and 120x30 with spacing 5 need 120x55 plus padding.
        along += vertical_ ? s.y : s.x;
        across = std::max(across, vertical_ ? s.x : s.y);
    }
    if (!kids.empty()) along += spacing * float(kids.size() - 1);
    float padX = padding.left + padding.right, padY = padding.top + padding.bottom;
    return vertical_ ? Vec2{padX + across, padY + along} : Vec2{padX + along, padY + across};
}

TW_REGISTER_COMPONENT(VerticalLayoutGroup)
TW_REGISTER_COMPONENT(HorizontalLayoutGroup)

// --- grid ---

void GridLayoutGroup::DescribeFields(FieldBuilder<GridLayoutGroup>& f) {
    f.TypeName("GridLayoutGroup");
    f.Inherit<LayoutGroup>();
    f.Add("cellSize", &GridLayoutGroup::cellSize);
    f.Add("spacing", &GridLayoutGroup::spacing);
    f.Add("constraint", &GridLayoutGroup::constraint);
    f.Add("constraintCount", &GridLayoutGroup::constraintCount);
}
TW_REGISTER_COMPONENT(GridLayoutGroup)

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
    // At least one, because the count is used as a divisor.
    int fixed = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = fixed;
        // Division rounded up: 7 children in 3 columns make 3 rows.
        rows = (count + columns - 1) / columns;
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = fixed;
        columns = std::max(1, (count + rows - 1) / rows);
        // An empty grid has no rows and so asks for no cell height, while columns stays at 1 or
        // more for callers that divide by it.
        if (count == 0) rows = 0;
    } else {
        float innerW = 0;
        if (auto* rt = GetComponent<RectTransform>()) innerW = rt->rect().width - padding.left - padding.right;
        float step = cellSize.x + spacing.x;
        // The last column has no gap after it, so one spacing is added to the width: 320 with
        // cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps rounding from
        // losing a column that fits exactly. A step of zero or less cannot be divided by and falls
        // back to one column.
        columns = step > 0 ? std::max(1, static_cast<int>(std::floor((innerW + spacing.x + 1e-3f) / step))) : 1;
        rows = (count + columns - 1) / columns;
    }
}

void GridLayoutGroup::Arrange() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->rect();
    auto kids = LayoutChildren();
    int n = static_cast<int>(kids.size());
    if (n == 0) return;
    int columns, rows;
    GridShape(n, columns, rows);
    // Aligns by the columns really filled: two children in a three-column grid are centred as a
    // pair.
    int usedColumns = std::min(columns, n);
    float blockW = float(usedColumns) * cellSize.x + float(usedColumns - 1) * spacing.x;
    float blockH = float(rows) * cellSize.y + float(std::max(0, rows - 1)) * spacing.y;
    float innerW = r.width - padding.left - padding.right;
    float innerH = r.height - padding.top - padding.bottom;
    int hz = static_cast<int>(childAlignment) % 3, vt = static_cast<int>(childAlignment) / 3;
    float x0 = padding.left + (hz == 0 ? 0 : hz == 1 ? (innerW - blockW) * 0.5f : innerW - blockW);
    float y0 = padding.top + (vt == 0 ? 0 : vt == 1 ? (innerH - blockH) * 0.5f : innerH - blockH);
    for (int i = 0; i < n; ++i) {
        // Fills row by row: with 3 columns, child 4 lands in column 1 of row 1. A last row that is
        // not full starts at the block's left edge.
        int c = i % columns, row = i / columns;
        Place(*kids[static_cast<size_t>(i)], *rt, x0 + float(c) * (cellSize.x + spacing.x),
              y0 + float(row) * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

Vec2 GridLayoutGroup::PreferredSize() const {
    int n = static_cast<int>(LayoutChildren().size());
    int columns, rows;
    GridShape(n, columns, rows);
    // A fixed column count keeps its full width even with fewer children; the other modes ask only
    // for columns in use, but at least one.
    if (constraint != GridConstraint::FixedColumnCount) columns = std::min(columns, std::max(n, 1));
    float w = float(columns) * cellSize.x + float(std::max(0, columns - 1)) * spacing.x;
    float h = float(rows) * cellSize.y + float(std::max(0, rows - 1)) * spacing.y;
    return {padding.left + padding.right + w, padding.top + padding.bottom + h};
}

}  // namespace engine
