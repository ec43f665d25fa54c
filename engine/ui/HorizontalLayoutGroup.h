#pragma once
// Lines the children up from the left, spacing apart; childControlHeight stretches each
// child to the inner height. Switched off, it leaves the children where they are.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
    const char* TypeName() const override { return "HorizontalLayoutGroup"; }
    static void DescribeFields(FieldBuilder<HorizontalLayoutGroup>& f) {
        f.TypeName("HorizontalLayoutGroup");
        f.Inherit<LinearLayoutGroup>();
    }
};

}  // namespace engine
