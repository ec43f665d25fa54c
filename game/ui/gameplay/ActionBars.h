#pragma once
// The bars of the object action menu, one per catalogue category, in its two layouts:
// - the list: a panel whose list container holds rows of buttons; a row starts wherever the
//   action kind changes, and holds three buttons a line (116 units a line, plus 40);
// - the ring: 350 units across over the selected object; the inner ring spreads its buttons
//   evenly on a circle of 130 from the top going clockwise, the outer ring puts each at its
//   own angle on a circle of 213 over a backdrop slice turned to face the centre.
// The builders only make and place objects; the caller binds the buttons it is handed.
#include <functional>
#include <memory>
#include <vector>
#include "game/core/data/DataAction.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Tumblewick {

class ActionBars {
public:
    // The list container inside a list bar (it has the vertical layout group).
    static constexpr const char* kListName = "ListAction";
    // Resource path of the backdrop of one outer-ring button.
    static constexpr const char* kRingBackdropPath = "UI/Gameplay/RingBackdrop";

    // Ring geometry, in the screen's reference units.
    static constexpr float kRingSize = 350;
    static constexpr float kInnerRadius = 130;
    static constexpr float kOuterRadius = 213;
    // List geometry: buttons a line, height of a line, height added to every row.
    static constexpr int kButtonsPerLine = 3;
    static constexpr float kLineHeight = 116;
    static constexpr float kRowExtra = 40;

    // Inner-ring button k of n: (130 sin a, 130 cos a) with a = k x 360 / n degrees.
    static engine::Vec2 InnerRingPosition(int k, int n);
    // Outer-ring button (and its backdrop) at angle degrees clockwise from the top.
    static engine::Vec2 OuterRingPosition(float angle);
    // The backdrop's z rotation at that angle: -(angle + 90) degrees.
    static float OuterRingBackdropRotation(float angle);
    // Height of a row of that many buttons.
    static float RowHeight(int buttons);

    // Called with each record and its new button, in list order.
    using OnButton = std::function<void(const DataAction& record, engine::Transform* button)>;

    struct ListTemplates {
        const engine::GameObject* bar = nullptr;
        const engine::GameObject* row = nullptr;
        const engine::GameObject* button = nullptr;
    };
    struct RingTemplates {
        const engine::GameObject* bar = nullptr;
        const engine::GameObject* button = nullptr;
        const engine::GameObject* backdrop = nullptr;
    };

    // A bar of the list layout under the container; null (logged) when a template is missing.
    static engine::GameObject* BuildList(engine::Transform* container, const ListTemplates& templates,
                                         const std::vector<DataAction>& records, const OnButton& onButton);
    // Sets every row's height from its buttons and the list's from the rows and the spacing.
    static void FitListHeights(engine::Transform* list);
    // A bar of the ring layout under the container; null (logged) when a template is missing.
    static engine::GameObject* BuildRing(engine::Transform* container, const RingTemplates& templates,
                                         const std::vector<DataAction>& records, const OnButton& onButton);
};

}  // namespace Tumblewick
