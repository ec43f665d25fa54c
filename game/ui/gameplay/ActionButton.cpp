/*
 * Creates action buttons from a template and reads or changes their parts, which are found by name
 * under the button's transform. No state is kept here: the picture, label and mark live in the
 * button's own objects. A part that is missing is passed over, so templates may leave some out.
 * Create comes first, SetLook then fills in the picture and label from a record, and Bind attaches
 * the callbacks.
 */
#include "game/ui/gameplay/ActionButton.h"
#include "game/core/data/DataAction.h"
#include "game/core/utils/GameUtils.h"
#include "game/core/utils/TransformExt.h"
#include "game/core/utils/UIEventExt.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tumblewick {

namespace {

template <typename T>
T* PartOf(const engine::Transform* button, const char* name) {
    // The cast lets the read-only getters share this lookup with the setters. The result is null
    // when either the named part or the component on it is missing.
    engine::Transform* part = TransformExt::FindDeep(const_cast<engine::Transform*>(button), name);
    return part ? part->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

engine::Transform* ActionButton::Create(const engine::GameObject* prefab, engine::Transform* parent) {
    if (!prefab || !parent) {
        engine::Log::Error("ActionButton: no button template or no place to put it");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(prefab, parent->gameObject());
    if (!copy) return nullptr;
    copy->SetActive(true);
    // A new button starts with its hint hidden, whatever the template shows.
    if (engine::Transform* hint = TransformExt::FindDeep(copy->transform(), kHintName))
        hint->gameObject()->SetActive(false);
    return copy->transform();
}

engine::GameObject* ActionButton::Mark(const engine::Transform* button) {
    engine::Transform* mark = button ? button->FindChild(kMarkName) : nullptr;
    return mark ? mark->gameObject() : nullptr;
}

bool ActionButton::IsMarkOn(const engine::Transform* button) {
    engine::GameObject* mark = Mark(button);
    // A button without a mark counts as unmarked.
    return mark && mark->activeSelf();
}

void ActionButton::SetMark(engine::Transform* button, bool on) {
    if (engine::GameObject* mark = Mark(button)) mark->SetActive(on);
}

void ActionButton::SetIcon(engine::Transform* button, const std::shared_ptr<engine::Sprite>& sprite) {
    // A null sprite leaves the present picture in place rather than clearing it.
    if (!button || !sprite) return;
    // Both icon parts get the same sprite, and either may be absent.
    for (const char* name : {kIconName, kIconOnName})
        if (auto* image = PartOf<engine::Image>(button, name)) image->SetSprite(sprite);
}

void ActionButton::SetLabel(engine::Transform* button, const std::string& text) {
    if (!button) return;
    for (const char* name : {kLabelName, kLabelOnName})
        if (auto* label = PartOf<engine::Text>(button, name)) label->SetText(text);
}

void ActionButton::SetIconOf(engine::Transform* button, const DataAction* record) {
    // A record without a picture path is normal and passes silently, while a path that fails to
    // load is logged. Either way the button keeps the picture it had.
    if (!record || record->spritePath.empty()) return;
    std::shared_ptr<engine::Sprite> sprite = GameUtils::LoadSprite(record->spritePath);
    if (!sprite) {
        engine::Log::Warning("ActionButton: the picture \"" + record->spritePath + "\" of the action " +
                             engine::ToString(record->actionId) + " does not load");
        return;
    }
    SetIcon(button, sprite);
}

void ActionButton::SetLook(engine::Transform* button, const DataAction& record) {
    SetIconOf(button, &record);
    // Unlike the picture, the label is overwritten even when the record's name is empty.
    SetLabel(button, record.name);
}

std::shared_ptr<engine::Sprite> ActionButton::IconOf(const engine::Transform* button) {
    // Reading one icon part is enough, as SetIcon writes the same sprite to both.
    auto* image = PartOf<engine::Image>(button, kIconName);
    return image ? image->sprite() : nullptr;
}

std::string ActionButton::LabelOf(const engine::Transform* button) {
    auto* label = PartOf<engine::Text>(button, kLabelName);
    return label ? label->text() : std::string();
}

void ActionButton::Bind(engine::Transform* button, std::function<void()> click, std::function<void()> down,
                        std::function<void()> up) {
    if (!button) return;
    engine::GameObject* object = button->gameObject();
    // Each callback is optional. A click also needs a Button component on the object itself and is
    // dropped without one; press and release go through event listeners on the object instead.
    // Nothing is removed first, so binding again adds to what is there.
    if (auto* b = object->GetComponent<engine::Button>(); b && click) b->onClick.AddListener(std::move(click));
    if (down) UIEventExt::AddListener(object, engine::EventTriggerType::PointerDown, std::move(down));
    if (up) UIEventExt::AddListener(object, engine::EventTriggerType::PointerUp, std::move(up));
}

}  // namespace Tumblewick
