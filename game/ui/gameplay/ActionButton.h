#pragma once
// One button of the object action menu or of the mini-action bar: a copy of a button template
// with a button component, an on mark (a direct child, shown while the action is on), icon
// images and label texts, and a hint glow that is switched off when the button is made.
// The list template has one icon and one label; the ring template repeats both inside its on
// mark, so a lit button shows the same picture and words in the lit colours.
//
//   engine::Transform* b = ActionButton::Create(itemActionPrefab.get(), row);
//   ActionButton::SetLook(b, record);
//   ActionButton::Bind(b, [this] { OnClick(); }, {}, {});
//   ActionButton::SetMark(b, state);
#include <functional>
#include <memory>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
class Sprite;
}

namespace Tumblewick {

struct DataAction;

class ActionButton {
public:
    // Names of the parts of the button templates.
    static constexpr const char* kMarkName = "OnMark";
    static constexpr const char* kIconName = "Icon";
    static constexpr const char* kIconOnName = "IconOn";
    static constexpr const char* kLabelName = "Label";
    static constexpr const char* kLabelOnName = "LabelOn";
    static constexpr const char* kHintName = "Hint";
    // The mini bar's quick-hold buttons carry this object name.
    static constexpr const char* kQuickHoldName = "bt_QuickHold";

    // A copy of the template under parent with its hint switched off; null (logged) without a
    // template or a parent.
    static engine::Transform* Create(const engine::GameObject* prefab, engine::Transform* parent);

    // The on mark: a direct child of that name (null when the template has none).
    static engine::GameObject* Mark(const engine::Transform* button);
    static bool IsMarkOn(const engine::Transform* button);
    static void SetMark(engine::Transform* button, bool on);

    // Puts the sprite into every icon image (an empty sprite keeps the template's), the text
    // into every label.
    static void SetIcon(engine::Transform* button, const std::shared_ptr<engine::Sprite>& sprite);
    static void SetLabel(engine::Transform* button, const std::string& text);
    // The record's picture (loaded from its spritePath; an empty path keeps the template's)
    // and its name.
    static void SetLook(engine::Transform* button, const DataAction& record);
    static void SetIconOf(engine::Transform* button, const DataAction* record);
    // The icon sprite shown now (null when none).
    static std::shared_ptr<engine::Sprite> IconOf(const engine::Transform* button);
    static std::string LabelOf(const engine::Transform* button);

    // Clicks call click; pointer down and up call down and up when given (an Active button).
    static void Bind(engine::Transform* button, std::function<void()> click, std::function<void()> down,
                     std::function<void()> up);
};

}  // namespace Tumblewick
