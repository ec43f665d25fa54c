#pragma once
// A single-line text entry. A click focuses it: typed text (SDL text input, started while
// focused) goes in at the caret, Backspace and Delete remove a character, Left, Right, Home
// and End move the caret. While it has focus, key presses are not game keys. Enter, Escape
// or a press anywhere outside the field ends the edit and raises onEndEdit with the text.
// Content types: Standard (any text), IntegerNumber (digits, a leading '-') and
// DecimalNumber (also one decimal separator, '.' or ',').
#include <string>
#include "engine/serial/Enum.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {


TW_ENUM(InputContentType, Standard, IntegerNumber, DecimalNumber)

class InputField final : public Selectable, public IPointerClickHandler {
public:
    const char* TypeName() const override { return "InputField"; }
    // Template fields: the control's, plus textComponent, placeholder, contentType,
    // characterLimit, text.
    static void DescribeFields(FieldBuilder<InputField>& f);

    const std::string& text() const { return text_; }
    // Raises onValueChanged when the text changes.
    void SetText(std::string t);
    void SetTextWithoutNotify(std::string t);
    InputContentType contentType() const { return contentType_; }
    void SetContentType(InputContentType t) { contentType_ = t; }
    // Most characters (code points) the field takes; 0 = no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int n) { characterLimit_ = n < 0 ? 0 : n; }
    Text* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* t) { textComponent_ = Ref<Text>(t); }
    GameObject* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(GameObject* g) { placeholder_ = Ref<GameObject>(g); }

    bool isFocused() const;
    // Gives the field the focus (as a click does), or ends its edit.
    void ActivateInputField();
    void DeactivateInputField();
    // Caret position as a byte index into text().
    int caretPosition() const { return caret_; }

    ListenerList<const std::string&> onValueChanged;
    ListenerList<const std::string&> onEndEdit;

    // Whether a character may go in at a byte position of a text, for a content type.
    static bool Accepts(InputContentType type, const std::string& text, size_t position, char32_t c);

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnPointerClick(PointerEventData& e) override;

    // --- engine side ---
    // Takes this frame's typed text and edit keys (the field has the focus).
    void ProcessEditing();
    // The focus moved away: ends the edit.
    void LoseFocus();

protected:
    void UiUpdate() override;

private:
    void Insert(const std::string& utf8);
    void Changed(const std::string& before);
    std::string text_;
    InputContentType contentType_ = InputContentType::Standard;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<GameObject> placeholder_;
    int caret_ = 0;
    double blinkStart_ = 0;
};

}  // namespace engine
