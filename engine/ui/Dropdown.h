#pragma once
// A control showing one of a list of option texts. A click opens the list, drawn above all
// other UI on a canvas of its own, with the current option marked; picking an option sets
// the value (notifying onValueChanged when it changes) and closes the list, and a press
// anywhere else closes it too. SetValueWithoutNotify changes the value silently.
#include <memory>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {


class Dropdown final : public Selectable, public IPointerClickHandler {
public:
    // The open list's canvas order: above every canvas the game makes.
    static constexpr int kListSortingOrder = 30000;

    const char* TypeName() const override { return "Dropdown"; }
    // Template fields: the control's, plus captionText, options, value, and the open list's
    // look: itemHeight, listMaxHeight, fontSize, listSprite, listColor, itemColor,
    // selectedColor, textColor.
    static void DescribeFields(FieldBuilder<Dropdown>& f);

    const std::vector<std::string>& options() const { return options_; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOption(const std::string& text);
    int value() const { return value_; }
    // Clamped to the options; notifies onValueChanged when the value changes.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    // Shows the current option's text on the caption.
    void RefreshShownValue();
    Text* captionText() const { return captionText_.Get(); }
    void SetCaptionText(Text* t) { captionText_ = Ref<Text>(t); }

    void Show();
    void Hide();
    bool IsExpanded() const;
    // The open list's root object (null when closed).
    GameObject* listObject() const { return list_.Get(); }

    ListenerList<int> onValueChanged;

    float itemHeight = 56;
    float listMaxHeight = 340;
    float fontSize = 24;
    std::shared_ptr<Sprite> listSprite;
    Color listColor{0.114f, 0.208f, 0.341f, 0.97f};
    Color itemColor{0, 0, 0, 0};
    Color selectedColor{0.271f, 0.482f, 0.616f, 1};
    Color textColor{0.945f, 0.980f, 0.933f, 1};

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void Set(int v, bool notify);
    void SetValueField(int v) { value_ = v; }
    void SetOptionsField(std::vector<std::string> o) { options_ = std::move(o); }
    int Clamped(int v) const;
    void Pick(int index);
    std::vector<std::string> options_;
    int value_ = 0;
    Ref<Text> captionText_;
    Ref<GameObject> list_;
};

}  // namespace engine
