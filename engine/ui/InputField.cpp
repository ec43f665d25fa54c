/*
 * Edits a UTF-8 string through a caret kept as a byte index. Activation takes the single focus
 * held by EventSystem and switches text input on; ProcessEditing then applies a frame's typed text
 * and edit keys, and LoseFocus switches input off and reports the final text. UiUpdate copies the
 * result to the text component and the placeholder. Caret moves and deletions go through the
 * boundary helpers so that they step over whole characters.
 */
#include "engine/ui/InputField.h"
#include <SDL.h>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Byte length of the UTF-8 sequence starting with this byte (1 for stray bytes).
size_t SequenceLength(unsigned char b) {
    // The high bits of the lead byte give the length: 0xC3 starts with 110, so two bytes. Stray
    // bytes count as one, so scans still move forward.
    if (b < 0x80) return 1;
    if ((b >> 5) == 0x6) return 2;
    if ((b >> 4) == 0xE) return 3;
    if ((b >> 3) == 0x1E) return 4;
    return 1;
}

char32_t Decode(const std::string& s, size_t i, size_t& len) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // A sequence cut off by the end of the string is shortened, so the loop never reads past it.
    // The index must lie inside the string.
    len = std::min(SequenceLength(b), s.size() - i);
    if (len == 1) return b;
    // Keeps the payload bits of the lead byte; each further byte adds six. C3 A9 gives 3, then 3 *
    // 64 + 0x29 = 0xE9.
    char32_t c = b & (0xFF >> (len + 1));
    for (size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return c;
}

size_t PrevBoundary(const std::string& s, size_t i) {
    if (i == 0) return 0;
    // Backs over continuation bytes (10xxxxxx) to the lead byte. In 61 C3 A9, index 3 goes to 1.
    --i;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return i;
}

size_t NextBoundary(const std::string& s, size_t i) {
    if (i >= s.size()) return s.size();
    size_t len;
    Decode(s, i, len);
    return i + len;
}

size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i = NextBoundary(s, i)) ++n;
    return n;
}

void StartSdlTextInput(bool on) {
    // SDL text input belongs to the video subsystem, so without it the request is dropped.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

}  // namespace

void InputField::DescribeFields(FieldBuilder<InputField>& f) {
    f.TypeName("InputField");
    f.Inherit<Selectable>();
    f.Add("textComponent", &InputField::textComponent_);
    f.Add("placeholder", &InputField::placeholder_);
    f.Add("contentType", &InputField::contentType_);
    f.Property("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit);
    // Loading a template's text raises no onValueChanged.
    f.Property("text", &InputField::text, &InputField::SetTextWithoutNotify);
}
TW_REGISTER_COMPONENT(InputField)

bool InputField::Accepts(InputContentType type, const std::string& text, size_t position, char32_t c) {
    // Control characters are refused for every content type, so a typed line break cannot enter
    // the text.
    if (c < 0x20 || c == 0x7F) return false;
    if (type == InputContentType::Standard) return true;
    bool negative = !text.empty() && text[0] == '-';
    // Nothing may go in front of a leading minus: a 3 at position 0 of "-5" would give "3-5".
    if (c >= '0' && c <= '9') return !(negative && position == 0);
    if (c == '-') return position == 0 && !negative;
    if (type == InputContentType::DecimalNumber && (c == '.' || c == ','))
        return text.find('.') == std::string::npos && text.find(',') == std::string::npos &&
               !(negative && position == 0);
    return false;
}

bool InputField::isFocused() const { return EventSystem::focusedField() == this; }

void InputField::SetText(std::string t) {
    if (t == text_) return;
    std::string before = text_;
    SetTextWithoutNotify(std::move(t));
    Changed(before);
}

void InputField::SetTextWithoutNotify(std::string t) {
    text_ = std::move(t);
    // An unfocused field keeps its caret at the end; a focused one moves it only when the new text
    // is too short.
    if (caret_ > static_cast<int>(text_.size()) || !isFocused()) caret_ = static_cast<int>(text_.size());
}

void InputField::OnCreated() {
    Selectable::OnCreated();
    onValueChanged.SetOwner(gameObject());
    onEndEdit.SetOwner(gameObject());
    caret_ = static_cast<int>(text_.size());
}

void InputField::OnEnabled() { Selectable::OnEnabled(); }

void InputField::OnDisabled() {
    if (isFocused()) DeactivateInputField();
    Selectable::OnDisabled();
    if (Text* t = textComponent_.Get()) t->SetCaret(-1, false, Color::White());
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!isFocused()) ActivateInputField();
}

void InputField::ActivateInputField() {
    // A field that already has the focus returns here, keeping its caret and blink phase.
    if (!isActiveAndEnabled() || !IsInteractable() || isFocused()) return;
    // The focus moves before input is switched on. If another field had it, that field's LoseFocus
    // switches the same input off and must not come afterwards.
    EventSystem::SetFocusedField(this);
    Input::SetTextFocus(true);
    StartSdlTextInput(true);
    caret_ = static_cast<int>(text_.size());
    blinkStart_ = Time::unscaledTime();
}

void InputField::DeactivateInputField() {
    if (isFocused()) EventSystem::SetFocusedField(nullptr);
}

void InputField::LoseFocus() {
    Input::SetTextFocus(false);
    StartSdlTextInput(false);
    // Text, caret and placeholder are brought up to date before the listeners run, since those may
    // run any game code.
    UiUpdate();
    onEndEdit.Invoke(text_);
}

void InputField::Insert(const std::string& utf8) {
    for (size_t i = 0; i < utf8.size();) {
        size_t len;
        char32_t c = Decode(utf8, i, len);
        std::string piece = utf8.substr(i, len);
        i += len;
        // The limit counts characters, not bytes, and drops the rest of the input once reached.
        if (characterLimit_ > 0 && CodePoints(text_) >= static_cast<size_t>(characterLimit_)) break;
        size_t at = static_cast<size_t>(caret_);
        // A refused character is skipped and the rest goes on: "1a2" typed into an empty integer
        // field leaves "12".
        if (!Accepts(contentType_, text_, at, c)) continue;
        text_.insert(at, piece);
        caret_ += static_cast<int>(piece.size());
    }
}

void InputField::Changed(const std::string& before) {
    if (text_ != before) onValueChanged.Invoke(text_);
}

// Typed text goes in first, then the keys in order. However many edits a frame brings,
// onValueChanged is raised at most once, and not at all if they cancel out.
void InputField::ProcessEditing() {
    if (!isFocused()) return;
    std::string before = text_;
    int caretBefore = caret_;
    if (!Input::inputString().empty()) Insert(Input::inputString());
    bool end = false;
    // A copy: listeners below may run game code that touches the input state.
    std::vector<KeyCode> keys = Input::editKeys();
    for (KeyCode k : keys) {
        size_t at = static_cast<size_t>(caret_);
        if (k == Keys::Backspace) {
            if (at > 0) {
                size_t from = PrevBoundary(text_, at);
                text_.erase(from, at - from);
                caret_ = static_cast<int>(from);
            }
        } else if (k == Keys::Delete) {
            if (at < text_.size()) text_.erase(at, NextBoundary(text_, at) - at);
        } else if (k == Keys::Left) {
            caret_ = static_cast<int>(PrevBoundary(text_, at));
        } else if (k == Keys::Right) {
            caret_ = static_cast<int>(NextBoundary(text_, at));
        } else if (k == Keys::Home) {
            caret_ = 0;
        } else if (k == Keys::End) {
            caret_ = static_cast<int>(text_.size());
        } else if (k == Keys::Return || k == SDLK_KP_ENTER || k == Keys::Escape) {
            // Keys after the one that ends the edit are ignored.
            end = true;
            break;
        }
    }
    // Restarting the blink keeps the caret visible while the user types or moves it.
    if (text_ != before || caret_ != caretBefore) blinkStart_ = Time::unscaledTime();
    // Comes before the focus is given up, so onValueChanged precedes onEndEdit.
    Changed(before);
    if (end) DeactivateInputField();
}

void InputField::UiUpdate() {
    if (caret_ > static_cast<int>(text_.size())) caret_ = static_cast<int>(text_.size());
    if (Text* t = textComponent_.Get()) {
        if (t->text() != text_) t->SetText(text_);
        bool focused = isFocused();
        // Shown for the first half of each second since blinkStart_: on at 0.3, off at 0.7, on
        // again at 1.2.
        bool blinkOn = std::fmod(Time::unscaledTime() - blinkStart_, 1.0) < 0.5;
        t->SetCaret(focused ? caret_ : -1, focused && blinkOn, t->color());
    }
    // The placeholder is active exactly while the text is empty; SetActive is called only when
    // that state has to change.
    if (GameObject* p = placeholder_.Get(); p && !p->isPrototype() && p->activeSelf() != text_.empty())
        p->SetActive(text_.empty());
}

}  // namespace engine
