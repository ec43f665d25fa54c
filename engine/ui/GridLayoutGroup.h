#pragma once
// Places the children in cells of cellSize, row by row from the upper-left, spacing apart.
// With constraint FixedColumnCount there are constraintCount columns (item lists use 3);
// FixedRowCount fixes the rows instead; Flexible fits as many columns as the width allows.
#include "engine/serial/Enum.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

TW_ENUM(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)

class GridLayoutGroup final : public LayoutGroup {
public:
    const char* TypeName() const override { return "GridLayoutGroup"; }
    // Template fields: the layout group's, plus cellSize, spacing, constraint,
    // constraintCount.
    static void DescribeFields(FieldBuilder<GridLayoutGroup>& f);

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void Arrange() override;
    Vec2 PreferredSize() const override;

private:
    // Columns and rows for a child count (and the current width when flexible).
    void GridShape(int count, int& columns, int& rows) const;
};

}  // namespace engine
