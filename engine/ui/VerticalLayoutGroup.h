#pragma once
// Stacks the children from the top down, spacing apart; childControlWidth stretches each
// child to the inner width.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
    const char* TypeName() const override { return "VerticalLayoutGroup"; }
    static void DescribeFields(FieldBuilder<VerticalLayoutGroup>& f) {
        f.TypeName("VerticalLayoutGroup");
        f.Inherit<LinearLayoutGroup>();
    }
};

}  // namespace engine
