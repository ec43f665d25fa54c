/*
 * Builds the two layouts of the action menu from templates and a list of records. Both builders
 * copy a bar, create one button per record through ActionButton, give it its look and hand it to
 * the caller's callback. The list opens rows as the category changes and sizes them once all
 * buttons exist, while the ring computes each position by trigonometry as it goes. Record order
 * therefore decides both the rows and the places on the inner ring.
 */
#include "game/ui/gameplay/ActionBars.h"
#include <cmath>
#include "game/ui/gameplay/ActionButton.h"
#include "game/core/utils/TransformExt.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Tumblewick {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// Switches the copy on, so a template may itself be kept inactive. Null when the copy could not be
// made.
engine::GameObject* Copy(const engine::GameObject* prefab, engine::Transform* parent) {
    engine::GameObject* copy = engine::Instantiate(prefab, parent->gameObject());
    if (copy) copy->SetActive(true);
    return copy;
}

void Place(engine::Transform* t, engine::Vec2 at) {
    if (auto* rect = engine::RectOf(t->gameObject())) rect->SetAnchoredPosition(at);
}

// The list container of a list bar: the named descendant with a vertical layout group, or
// failing the name, the first such descendant.
engine::Transform* ListOf(engine::GameObject* bar) {
    // The name alone is not enough: a match without the layout group falls through to the search
    // by component.
    if (engine::Transform* named = TransformExt::FindDeep(bar->transform(), ActionBars::kListName))
        if (named->gameObject()->GetComponent<engine::VerticalLayoutGroup>()) return named;
    auto* layout = bar->GetComponentInChildren<engine::VerticalLayoutGroup>(true);
    return layout ? layout->gameObject()->transform() : nullptr;
}

}  // namespace

engine::Vec2 ActionBars::InnerRingPosition(int k, int n) {
    // An empty ring would divide by zero, so it yields the top point instead. Sine for x and
    // cosine for y put angle 0 at the top and run clockwise: with n = 4, k = 1 gives 90 degrees
    // and (130, 0), k = 2 gives (0, -130).
    if (n <= 0) return {0, kInnerRadius};
    const float a = static_cast<float>(k) * 360.0f / static_cast<float>(n) * kDegrees;
    return {kInnerRadius * std::sin(a), kInnerRadius * std::cos(a)};
}

engine::Vec2 ActionBars::OuterRingPosition(float angle) {
    const float a = angle * kDegrees;
    return {kOuterRadius * std::sin(a), kOuterRadius * std::cos(a)};
}

// At the top (angle 0) the rotation is -90 degrees; at 90, on the right, it is -180.
float ActionBars::OuterRingBackdropRotation(float angle) { return -(angle + 90.0f); }

float ActionBars::RowHeight(int buttons) {
    // Integer division rounded up: 3 buttons make one line and a height of 156, 4 make (4 + 2) / 3
    // = 2 lines and 272.
    const int lines = (buttons + kButtonsPerLine - 1) / kButtonsPerLine;
    return static_cast<float>(lines) * kLineHeight + kRowExtra;
}

engine::GameObject* ActionBars::BuildList(engine::Transform* container, const ListTemplates& templates,
                                          const std::vector<DataAction>& records, const OnButton& onButton) {
    if (!container || !templates.bar || !templates.row || !templates.button) {
        engine::Log::Error("ActionBars: a template of the list layout is missing");
        return nullptr;
    }
    engine::GameObject* bar = Copy(templates.bar, container);
    if (!bar) return nullptr;
    engine::Transform* list = ListOf(bar);
    // The caller still gets the bar here, but it has no buttons and the callback was never called.
    if (!list) {
        engine::Log::Error("ActionBars: the list bar has no list container", bar);
        return bar;
    }
    ActionKind kind = ActionKind::None;
    engine::Transform* row = nullptr;
    for (const DataAction& record : records) {
        // A row also starts before the first button, whatever its kind.
        if (!row || record.category != kind) {
            // Only neighbouring records share a row, so categories A, A, B, A give three rows.
            engine::GameObject* newRow = Copy(templates.row, list);
            // The row and kind stay as they were, so the next record of the new category tries
            // again to open a row.
            if (!newRow) continue;
            row = newRow->transform();
            kind = record.category;
        }
        engine::Transform* button = ActionButton::Create(templates.button, row);
        if (!button) continue;
        ActionButton::SetLook(button, record);
        if (onButton) onButton(record, button);
    }
    // Must follow the loop, since the heights are worked out from the number of children in each
    // row.
    FitListHeights(list);
    return bar;
}

void ActionBars::FitListHeights(engine::Transform* list) {
    if (!list) return;
    float sum = 0;
    const int rows = list->childCount();
    for (int i = 0; i < rows; ++i) {
        engine::Transform* row = list->GetChild(i);
        const float h = RowHeight(row->childCount());
        // Axis 1 is the vertical one, so the width is left alone.
        if (auto* rect = engine::RectOf(row->gameObject())) rect->SetSizeWithCurrentAnchors(1, h);
        sum += h;
    }
    auto* layout = list->gameObject()->GetComponent<engine::VerticalLayoutGroup>();
    const float spacing = layout ? layout->spacing : 0;
    // Rows of 156 and 272 with a spacing of 10 give 156 + 272 + 10 = 438.
    if (auto* rect = engine::RectOf(list->gameObject()))
        rect->SetSizeWithCurrentAnchors(1, sum + spacing * static_cast<float>(rows - 1));
}

engine::GameObject* ActionBars::BuildRing(engine::Transform* container, const RingTemplates& templates,
                                          const std::vector<DataAction>& records, const OnButton& onButton) {
    if (!container || !templates.bar || !templates.button || !templates.backdrop) {
        engine::Log::Error("ActionBars: a template of the ring layout is missing");
        return nullptr;
    }
    int inner = 0;
    // Counted ahead because the angle between inner buttons depends on how many there are.
    for (const DataAction& record : records) inner += !record.isOfRound2;
    engine::GameObject* bar = Copy(templates.bar, container);
    if (!bar) return nullptr;
    int k = 0;
    for (const DataAction& record : records) {
        engine::Transform* button = ActionButton::Create(templates.button, bar->transform());
        if (!button) continue;
        ActionButton::SetLook(button, record);
        if (record.isOfRound2) {
            if (engine::GameObject* backdrop = Copy(templates.backdrop, bar->transform())) {
                // Siblings are drawn in order, so going first keeps the backdrop beneath the
                // buttons, including those made earlier.
                backdrop->transform()->SetAsFirstSibling();
                Place(backdrop->transform(), OuterRingPosition(record.angleOfCircle));
                backdrop->transform()->SetLocalRotation(OuterRingBackdropRotation(record.angleOfCircle));
            }
            Place(button, OuterRingPosition(record.angleOfCircle));
        } else {
            Place(button, InnerRingPosition(k, inner));
            // Advances for inner buttons only, so outer records mixed in between leave no gap in
            // the inner ring.
            ++k;
        }
        if (onButton) onButton(record, button);
    }
    return bar;
}

}  // namespace Tumblewick
