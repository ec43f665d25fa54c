/*
 * Keeps an option list and a clamped index, and builds the open list from scratch on every Show.
 * Value changes from code go through Set, which clamps, updates the caption and then notifies; a
 * click on an item reaches it through Pick. The open list lives in its own object tree, tied to
 * the control only by list_ and by the Ref its listeners capture, so Hide has to destroy it
 * explicitly.
 */
#include "engine/ui/Dropdown.h"
#include <algorithm>
#include <cmath>
#include "engine/render/Screen.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine {

void Dropdown::DescribeFields(FieldBuilder<Dropdown>& f) {
    f.TypeName("Dropdown");
    f.Inherit<Selectable>();
    f.Add("captionText", &Dropdown::captionText_);
    f.Property("options", &Dropdown::options, &Dropdown::SetOptionsField);
    // The field setters store raw values, so a value read while the options are still empty is not
    // cut to 0. OnCreated does the clamping.
    f.Property("value", &Dropdown::value, &Dropdown::SetValueField);
    f.Add("itemHeight", &Dropdown::itemHeight);
    f.Add("listMaxHeight", &Dropdown::listMaxHeight);
    f.Add("fontSize", &Dropdown::fontSize);
    f.Add("listSprite", &Dropdown::listSprite);
    f.Add("listColor", &Dropdown::listColor);
    f.Add("itemColor", &Dropdown::itemColor);
    f.Add("selectedColor", &Dropdown::selectedColor);
    f.Add("textColor", &Dropdown::textColor);
}
TW_REGISTER_COMPONENT(Dropdown)

int Dropdown::Clamped(int v) const {
    // An empty list needs its own answer, because std::clamp requires the upper bound not to be
    // below the lower one, and here it would be -1.
    if (options_.empty()) return 0;
    return std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::ClearOptions() {
    options_.clear();
    // Resets the index silently; onValueChanged does not run here.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    options_.insert(options_.end(), texts.begin(), texts.end());
    RefreshShownValue();
}

void Dropdown::AddOption(const std::string& text) {
    options_.push_back(text);
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    v = Clamped(v);
    // Compares after clamping: with three options and value 2, setting 9 clamps to 2 and notifies
    // nobody.
    bool changed = v != value_;
    value_ = v;
    RefreshShownValue();
    // Runs last, so listeners already see the new value and caption.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::RefreshShownValue() {
    Text* t = captionText_.Get();
    if (!t) return;
    int v = Clamped(value_);
    t->SetText(options_.empty() ? std::string() : options_[static_cast<size_t>(v)]);
}

// A list that is being destroyed counts as closed, so Show can open a new one straight away.
bool Dropdown::IsExpanded() const { return list_.Get() != nullptr && !list_->IsDestroying(); }

void Dropdown::OnCreated() {
    Selectable::OnCreated();
    onValueChanged.SetOwner(gameObject());
    value_ = Clamped(value_);
    RefreshShownValue();
}

void Dropdown::OnEnabled() {
    Selectable::OnEnabled();
    RefreshShownValue();
}

void Dropdown::OnDisabled() {
    // The list is not part of this control's subtree, so disabling the control would otherwise
    // leave it open on screen.
    Hide();
    Selectable::OnDisabled();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Hide() {
    if (GameObject* g = list_.Get()) Destroy(g);
    list_.Reset();
}

void Dropdown::Pick(int index) {
    // Closes first, so listeners run with the list already gone and may open it again.
    Hide();
    SetValue(index);
}

// Builds the canvas, the blocker, the panel and one item per option, in that order. Does nothing
// when already open, inactive or not on an enabled canvas.
void Dropdown::Show() {
    if (IsExpanded() || !isActiveAndEnabled()) return;
    RectTransform* own = GetComponent<RectTransform>();
    Canvas* canvas = Canvas::Of(gameObject());
    if (!own || !canvas) return;
    // World rectangles are in screen pixels; dividing by this factor turns them into the units
    // used for the list.
    float s = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    Rect r = own->WorldRect();

    GameObject* root = CreateObject("DropdownList");
    list_ = Ref<GameObject>(root);
    root->AddComponent<RectTransform>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->scaleMode = CanvasScaleMode::ConstantPixelSize;
    // Fixes the list's canvas at the control's own factor, so itemHeight and fontSize appear at
    // the same scale as the rest of its canvas.
    scaler->scaleFactor = s;
    root->AddComponent<Canvas>()->SetSortingOrder(kListSortingOrder);
    // Brings the canvas rectangle up to date now, before children are laid out inside it.
    root->GetComponent<Canvas>()->Refresh();

    // A press outside the list closes it.
    GameObject* blocker = CreateUiObject("Blocker", root);
    RectTransform* brt = blocker->GetComponent<RectTransform>();
    brt->SetAnchors({0, 0}, {1, 1});
    brt->SetSizeDelta({0, 0});
    brt->SetAnchoredPosition({0, 0});
    // Invisible, but the Image gives the full-screen button something for pointers to hit.
    blocker->AddComponent<Image>()->SetColor(Color::Clear());
    auto* blockerButton = blocker->AddComponent<Button>();
    blockerButton->transition = SelectableTransition::None;
    // Listeners hold a Ref rather than a raw pointer, so a click after the dropdown has gone finds
    // null and does nothing.
    Ref<Dropdown> self(this);
    blockerButton->onClick.AddListener([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });

    const float pad = 6;
    // Ten options of 56 need 560 + 12 = 572 units, which listMaxHeight cuts to 340.
    float contentH = float(options_.size()) * itemHeight + 2 * pad;
    float below = r.y / s, above = (float(Screen::height()) - r.yMax()) / s;
    float want = std::min(contentH, listMaxHeight);
    // Opens downwards if the list fits there or there is at least as much room as above. With 100
    // units below, 450 above and 340 wanted, it opens upwards.
    bool down = below >= want || below >= above;
    // Leaves 4 units for the gap to the control, yet keeps room for one item with padding even
    // when space is short.
    float listH = std::max(itemHeight + 2 * pad, std::min(want, (down ? below : above) - 4));
    // The one-item minimum must not exceed the content: with no options that is only the 12 units
    // of padding.
    listH = std::min(listH, contentH);

    GameObject* panel = CreateUiObject("List", root);
    RectTransform* prt = panel->GetComponent<RectTransform>();
    prt->SetAnchors({0, 0}, {0, 0});
    // The pivot sits on the edge facing the control, so the panel grows away from it.
    prt->SetPivot({0, down ? 1.0f : 0.0f});
    prt->SetSizeDelta({r.width / s, listH});
    prt->SetAnchoredPosition({r.x / s, down ? r.y / s - 4 : r.yMax() / s + 4});
    auto* panelImage = panel->AddComponent<Image>();
    panelImage->SetSprite(listSprite);
    panelImage->SetType(ImageType::Sliced);
    panelImage->SetColor(listColor);
    auto* scroll = panel->AddComponent<ScrollView>();
    scroll->horizontal = false;
    scroll->vertical = true;

    GameObject* content = CreateUiObject("Content", panel);
    RectTransform* crt = content->GetComponent<RectTransform>();
    // Stretched across the panel's width and hung from its top edge, so a positive y offset moves
    // the content up and reveals later items.
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, contentH});
    crt->SetAnchoredPosition({0, 0});
    scroll->SetContent(crt);

    for (size_t i = 0; i < options_.size(); ++i) {
        GameObject* item = CreateUiObject("Item " + std::to_string(i), content);
        RectTransform* irt = item->GetComponent<RectTransform>();
        irt->SetAnchors({0, 1}, {1, 1});
        irt->SetPivot({0.5f, 1});
        irt->SetSizeDelta({-2 * pad, itemHeight});
        // Offsets run downwards from the content's top: item 2 starts at -6 - 2 * 56 = -118.
        irt->SetAnchoredPosition({0, -pad - float(i) * itemHeight});
        auto* bg = item->AddComponent<Image>();
        bg->SetSprite(listSprite);
        bg->SetType(ImageType::Sliced);
        bg->SetColor(static_cast<int>(i) == value_ ? selectedColor : itemColor);
        auto* button = item->AddComponent<Button>();
        // Copied into the listener by value, so each button keeps its own index after the loop
        // moves on.
        int index = static_cast<int>(i);
        button->onClick.AddListener([self, index] {
            if (Dropdown* d = self.Get()) d->Pick(index);
        });
        GameObject* label = CreateUiObject("Label", item);
        RectTransform* lrt = label->GetComponent<RectTransform>();
        lrt->SetAnchors({0, 0}, {1, 1});
        lrt->SetSizeDelta({-40, 0});
        lrt->SetAnchoredPosition({0, 0});
        auto* text = label->AddComponent<Text>();
        text->SetText(options_[i]);
        text->SetFontSize(fontSize);
        text->SetColor(textColor);
        text->SetAlignment(TextAnchor::MiddleLeft);
        text->SetWordWrap(false);
        if (Text* caption = captionText_.Get()) {
            text->SetFont(caption->font());
            text->SetFontStyle(caption->fontStyle());
        }
    }
    // Start with the current option in view.
    float hidden = contentH - listH;
    if (hidden > 0) {
        // Puts the current item near the middle, limited to the scroll range. For value 5 in the
        // 572-unit list with 340 visible, 280 - 142 = 138, within 0 to 232.
        float offset = Mathf::Clamp(float(value_) * itemHeight - (listH - itemHeight) * 0.5f, 0.0f, hidden);
        crt->SetAnchoredPosition({0, offset});
    }
}

}  // namespace engine
