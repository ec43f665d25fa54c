/*
 * Builds widgets from code on a small canvas, works them with injected touches, keys and text, and
 * checks their state, their notices and, in two tests, the pixels drawn. The screen is half the
 * canvas's reference size, so positions given in canvas units are halved to get the pixels that
 * are tapped or read. Listeners write into local vectors, which are cleared between steps so that
 * each check sees only what its own step caused. An injected event takes effect in the next frame,
 * which is why gestures and checks are separated by frames.
 */
#include <gtest/gtest.h>
#include "UiTestUtil.h"
#include "engine/render/Render.h"
#include "engine/render/Texture.h"

using namespace engine;
using namespace uitest;

namespace {

// A 550 x 300 screen: 0.5 px per canvas unit, the canvas centre at (275, 150).
class Widgets : public ::testing::Test {
protected:
    // The harness is a member, so the engine is already up here. The resolution is set before the
    // canvas is made, so the canvas takes its 0.5 scale from it.
    void SetUp() override {
        Screen::SetResolution(550, 300);
        canvas = MakeCanvas();
        h.RunFrames(1);
    }
    GameObject* Root() { return canvas->gameObject(); }
    // Declared before the finger, which keeps a reference to it. The test framework builds a new
    // fixture for each test, so no widget carries over into the next.
    test::Harness h;
    Canvas* canvas = nullptr;
    Finger finger{h, 0};
};

// Canvas position (0, 0) in pixels. A widget at (0, 100) is 50 px higher, at (275, 200).
const Vec2 kCentre{275, 150};

// The background image takes the presses and carries the InputField; the Text below it only
// displays. Returns the field, whose object is the background.
InputField* MakeField(GameObject* parent, Vec2 position) {
    Image* bg = MakeImage("Field", parent, position, {300, 60});
    GameObject* label = MakeRect("Text", bg->gameObject(), {0, 0}, {280, 50});
    Text* t = label->AddComponent<Text>();
    // The label lies over most of the background and would otherwise catch the presses meant for
    // the field.
    t->SetRaycastTarget(false);
    auto* field = bg->gameObject()->AddComponent<InputField>();
    field->SetTextComponent(t);
    return field;
}

// Records what a field reports.
struct FieldLog {
    std::vector<std::string> changed, ended;
    // The listeners keep `this`, so the log has to stay in place for as long as the field can
    // report.
    void Attach(InputField* f) {
        f->onValueChanged.AddListener([this](const std::string& s) { changed.push_back(s); });
        f->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    }
};

// Game code that reads, in its frame hook, what a click did this frame.
class ClickReader final : public Component {
public:
    // Must be set before the next frame runs, since OnFrame reads through it unchecked.
    int* clicks = nullptr;
    // One entry per frame: the count as the game code found it.
    std::vector<int> seen;
    void OnFrame() override { seen.push_back(*clicks); }
};

}  // namespace

TEST_F(Widgets, ButtonListenersCanBeAddedRemovedAndInvokedFromCode) {
    // 300 x 100 units are 150 x 50 px around the centre, so a tap on kCentre hits it.
    Image* img = MakeImage("bt_select_texture", Root(), {0, 0}, {300, 100});
    auto* button = img->gameObject()->AddComponent<Button>();
    std::vector<std::string> calls;
    ListenerToken first = button->onClick.AddListener([&] { calls.push_back("first"); });
    // The token is dropped here and the listener still runs: only RemoveListener or
    // RemoveAllListeners takes it off.
    button->onClick.AddListener([&] { calls.push_back("second"); });
    h.RunFrames(1);
    finger.Tap(kCentre);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    EXPECT_TRUE(button->onClick.RemoveListener(first));
    // RemoveListener resets the caller's token as well.
    EXPECT_FALSE(first) << "the token is spent";
    calls.clear();
    finger.Tap(kCentre);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));

    // From code, whether interactable or not (another button's handler runs this one's).
    button->SetInteractable(false);
    calls.clear();
    button->onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    finger.Tap(kCentre);
    // Still the one entry from Invoke.
    EXPECT_EQ(calls.size(), 1u) << "not clickable while not interactable";
    EXPECT_EQ(img->stateTint(), button->disabledColor) << "shown as disabled";
    button->SetInteractable(true);

    // A listener that removes itself and adds another: the new one runs from the next click.
    button->onClick.RemoveAllListeners();
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
    calls.clear();
    // Declared ahead of the assignment because the lambda refers to it. It is filled when
    // AddListener returns, before any click can run the lambda.
    ListenerToken once;
    once = button->onClick.AddListener([&] {
        calls.push_back("once");
        // Removes the listener that is running, so the list of listeners has to stand being
        // changed while it is called.
        button->onClick.RemoveListener(once);
        button->onClick.AddListener([&] { calls.push_back("later"); });
    });
    // If the added listener ran within the same click, the record would be "once", "later",
    // "later".
    finger.Tap(kCentre);
    finger.Tap(kCentre);
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "later"}));
}

TEST_F(Widgets, UiEventsAreHandledBeforeGameCodeInTheSameFrame) {
    Image* img = MakeImage("Button", Root(), {0, 0}, {300, 100});
    auto* button = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    GameObject* game = CreateObject("Game");
    auto* reader = game->AddComponent<ClickReader>();
    reader->clicks = &clicks;
    h.RunFrames(1);
    // Drops the entries of the frames before the press, so that index 0 is the press frame and
    // index 1 the release frame.
    reader->seen.clear();
    Input::InjectTouchDown(0, kCentre);
    h.RunFrames(1);
    // The click comes with the release. Were the game's hooks run before the UI, this frame would
    // still read 0.
    Input::InjectTouchUp(0, kCentre);
    h.RunFrames(1);
    ASSERT_EQ(reader->seen.size(), 2u);
    EXPECT_EQ(reader->seen[0], 0);
    EXPECT_EQ(reader->seen[1], 1) << "the click ran before this frame's game hooks";
}

TEST_F(Widgets, ToggleShowsItsStateAndNotifiesOnlyWhenAsked) {
    Image* img = MakeImage("Switch", Root(), {0, 0}, {200, 80});
    // Has no graphic of its own, so it can't take the tap from the switch.
    GameObject* mark = MakeRect("On", img->gameObject(), {0, 0}, {200, 80});
    auto* toggle = img->gameObject()->AddComponent<Toggle>();
    toggle->SetGraphic(mark);
    std::vector<bool> told;
    toggle->onValueChanged.AddListener([&](bool on) { told.push_back(on); });
    h.RunFrames(1);
    // A new toggle starts out on.
    ASSERT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->activeSelf());

    finger.Tap(kCentre);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_EQ(told, (std::vector<bool>{false}));

    // The mark has to follow a silent change too; only the notice is left out.
    toggle->SetOnSilently(true);
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_EQ(told.size(), 1u);
    toggle->SetIsOn(true);
    EXPECT_EQ(told.size(), 1u) << "no change, no notice";
    // A change from code notifies just as a tap does, so the record now holds two entries.
    toggle->SetIsOn(false);
    EXPECT_EQ(told, (std::vector<bool>{false, false}));
}

TEST_F(Widgets, SliderClampsRoundsAndNotifiesUnlessSetSilently) {
    // Track 400 x 40 units; fill and handle areas stretched over it.
    Image* track = MakeImage("Volume", Root(), {0, 0}, {400, 40});
    GameObject* fillArea = MakeRect("FillArea", track->gameObject(), {0, 0}, {0, 0});
    // Anchors at opposite corners with a zero size delta make the area exactly as large as its
    // parent.
    fillArea->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    // Starts with no size; the slider gives it one from its value.
    Image* fill = MakeImage("Fill", fillArea, {0, 0}, {0, 0});
    GameObject* handleArea = MakeRect("HandleArea", track->gameObject(), {0, 0}, {0, 0});
    handleArea->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    Image* handle = MakeImage("Handle", handleArea, {0, 0}, {40, 40});
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->SetFillRect(fill->rectTransform());
    slider->SetHandleRect(handle->rectTransform());
    std::vector<float> told;
    slider->onValueChanged.AddListener([&](float v) { told.push_back(v); });
    slider->SetMinValue(0.15f);
    slider->SetMaxValue(1.85f);
    // Moving the limits can push the value and cause notices, which don't belong to the cases
    // below.
    told.clear();

    struct Case {
        float set;
        bool silent;
        float value;
        bool notified;
    };
    // The order matters, since each case starts from the value the previous one left. The second
    // 1.0 is no change and stays quiet; 9 is cut to the maximum 1.85 and -3 to the minimum 0.15.
    // NaN is refused, so 0.15 stays and nobody is told.
    const Case cases[] = {{1.0f, false, 1.0f, true},  {1.0f, false, 1.0f, false}, {0.5f, true, 0.5f, false},
                          {9.0f, false, 1.85f, true}, {-3.0f, true, 0.15f, false}, {std::nanf(""), false, 0.15f, false}};
    for (const Case& c : cases) {
        told.clear();
        if (c.silent) slider->SetValueSilently(c.set);
        else slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.set;
        EXPECT_EQ(!told.empty(), c.notified) << c.set;
    }
    // The fill and the handle follow the value, set silently or not.
    slider->SetValueSilently(1.0f);
    h.RunFrames(1);
    // 0.85 / 1.7 = 0.5: the fill is 200 of 400 units wide. On screen the track is 200 px long and
    // starts at x 175, so the handle is at 175 + 100 = 275.
    float t = (1.0f - 0.15f) / 1.7f;
    EXPECT_NEAR(fill->rectTransform()->width(), 400 * t, 1e-2f);
    EXPECT_NEAR(ScreenOf(handle->gameObject()).x, 275 - 100 + 200 * t, 1e-2f);

    // Whole numbers (opacity in percent).
    slider->SetMinValue(0);
    slider->SetMaxValue(100);
    slider->SetWholeNumbers(true);
    // Rounded to the nearest whole number, not cut off.
    slider->SetValue(42.6f);
    EXPECT_FLOAT_EQ(slider->value(), 43);

    // Pressing on the track jumps there; dragging moves the value without a threshold.
    told.clear();
    // 50 px into a track of 200 px is 25 of 100.
    finger.Down({275 - 100 + 50, 150});  // a quarter of the way
    EXPECT_FLOAT_EQ(slider->value(), 25);
    // Four pixels further is 54 / 200, so 27: even so short a move counts.
    finger.Move({275 - 100 + 54, 150});
    EXPECT_FLOAT_EQ(slider->value(), 27);
    // Far beyond the track's right end at x 375. The drag stays with the slider after leaving it.
    finger.Move({500, 150});
    EXPECT_FLOAT_EQ(slider->value(), 100) << "clamped at the end";
    finger.Up();
    // One notice for each change; the release adds none.
    EXPECT_EQ(told, (std::vector<float>{25, 27, 100}));
}

TEST_F(Widgets, InputFieldTakesTypedTextUntilEnterOrAPressElsewhere) {
    // The field is at y 200 on the screen and the other image at y 50, far enough apart to press
    // one without the other.
    InputField* field = MakeField(Root(), {0, 100});
    MakeImage("Elsewhere", Root(), {0, -200}, {300, 60});
    FieldLog rec;
    rec.Attach(field);
    h.RunFrames(1);

    // Typing before the field has the focus goes nowhere.
    Type(h, "lost");
    EXPECT_EQ(field->text(), "");

    Vec2 at = ScreenOf(field->gameObject());
    finger.Tap(at);
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::textFocus());
    // Two pieces of text in two frames give two notices, each with the whole text so far.
    h.Text("Slot");
    h.RunFrames(1);
    h.Text(" é1");
    h.RunFrames(1);
    EXPECT_EQ(field->text(), "Slot é1");
    EXPECT_EQ(rec.changed, (std::vector<std::string>{"Slot", "Slot é1"}));
    EXPECT_EQ(field->textComponent()->text(), "Slot é1") << "the label shows the text";

    // Backspace removes whole characters (the é is two bytes); the caret moves by them.
    Press(h, Keys::Left);
    Press(h, Keys::Backspace);
    EXPECT_EQ(field->text(), "Slot 1");
    Type(h, "_");
    EXPECT_EQ(field->text(), "Slot _1");
    Press(h, Keys::End);
    // Position 7, behind the last character of "Slot _1".
    EXPECT_EQ(field->caretPosition(), static_cast<int>(field->text().size()));
    // Keys go to the field, not to the game.
    Input::InjectKey(Keys::H, true);
    h.RunFrames(1);
    EXPECT_FALSE(Input::GetKey(Keys::H));
    Input::InjectKey(Keys::H, false);
    h.RunFrames(1);
    EXPECT_TRUE(rec.ended.empty());

    // Enter ends the edit.
    Press(h, Keys::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textFocus());
    EXPECT_EQ(rec.ended, (std::vector<std::string>{"Slot _1"}));
    // The focus is gone, so the text stays as it was.
    Type(h, "x");
    EXPECT_EQ(field->text(), "Slot _1");

    // A press on something else ends it too (focus loss); so does Escape, which is then not
    // the back key.
    finger.Tap(at);
    ASSERT_TRUE(field->isFocused());
    // That is (275, 50), the middle of the "Elsewhere" image.
    finger.Tap(kCentre + Vec2{0, -100});
    EXPECT_FALSE(field->isFocused());
    // The end is reported although this edit changed nothing.
    EXPECT_EQ(rec.ended.size(), 2u);
    finger.Tap(at);
    Input::InjectKey(Keys::Escape, true);
    // GetKeyDown has to be asked in the frame of the press, so the release is held back until
    // after the checks.
    h.RunFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(Keys::Escape));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(rec.ended.size(), 3u);
    Input::InjectKey(Keys::Escape, false);
    h.RunFrames(1);

    // Set from code: with or without the notice.
    rec.changed.clear();
    field->SetTextWithoutNotify("7");
    EXPECT_TRUE(rec.changed.empty());
    field->SetText("8");
    EXPECT_EQ(rec.changed, (std::vector<std::string>{"8"}));
    // The label is read only after a frame has run.
    h.RunFrames(1);
    EXPECT_EQ(field->textComponent()->text(), "8");
}

TEST_F(Widgets, InputFieldContentTypesFilterWhatIsTyped) {
    InputField* field = MakeField(Root(), {0, 0});
    h.RunFrames(1);
    struct Case {
        InputContentType type;
        // Each string is typed in a frame of its own, so a later one meets the text already there.
        std::vector<std::string> typed;
        std::string result;
    };
    // A character that doesn't fit is dropped and the rest goes on: "-4-5" loses its second minus
    // and "1.5" its point. Decimal numbers take a point or a comma, but one separator in total: in
    // "-.5" followed by ",1" the comma is refused and "-.51" remains.
    const Case cases[] = {
        {InputContentType::IntegerNumber, {"12a3"}, "123"},
        {InputContentType::IntegerNumber, {"-4-5"}, "-45"},
        {InputContentType::IntegerNumber, {"1.5"}, "15"},
        {InputContentType::DecimalNumber, {"0,75"}, "0,75"},
        {InputContentType::DecimalNumber, {"1.2.3"}, "1.23"},
        {InputContentType::DecimalNumber, {"-.5", ",1"}, "-.51"},
        {InputContentType::Standard, {"Box 2!"}, "Box 2!"},
    };
    for (const Case& c : cases) {
        // Clears the previous case's result, which would otherwise stand before the new text and
        // change what fits.
        field->SetTextWithoutNotify("");
        field->SetContentType(c.type);
        finger.Tap(kCentre);
        ASSERT_TRUE(field->isFocused());
        for (const std::string& s : c.typed) Type(h, s);
        EXPECT_EQ(field->text(), c.result) << c.typed[0];
        // Ends the edit, so the next case's tap starts a new one.
        Press(h, Keys::Return);
    }
    // The caret never lets a digit in before a leading minus.
    field->SetContentType(InputContentType::IntegerNumber);
    // The arguments are the type, the text so far, the caret position and the new character.
    // Position 0 is in front of the minus, position 1 behind it. In "5" a minus at position 1 is
    // refused because it would not come first.
    EXPECT_FALSE(InputField::Accepts(InputContentType::IntegerNumber, "-5", 0, U'3'));
    EXPECT_TRUE(InputField::Accepts(InputContentType::IntegerNumber, "-5", 1, U'3'));
    EXPECT_FALSE(InputField::Accepts(InputContentType::IntegerNumber, "5", 1, U'-'));
    // A character limit counts characters, not bytes.
    field->SetContentType(InputContentType::Standard);
    field->SetCharacterLimit(3);
    field->SetTextWithoutNotify("");
    finger.Tap(kCentre);
    // Five characters of two bytes each. Three of them, six bytes, have to stay; a limit in bytes
    // would leave room for only one.
    Type(h, "ééééé");
    EXPECT_EQ(field->text(), "ééé");
    Press(h, Keys::Return);
}

TEST_F(Widgets, DropdownListsOptionsOnTopAndReportsPicks) {
    Image* img = MakeImage("Category", Root(), {0, 100}, {300, 60});
    GameObject* caption = MakeRect("Caption", img->gameObject(), {0, 0}, {280, 50});
    Text* captionText = caption->AddComponent<Text>();
    captionText->SetRaycastTarget(false);
    auto* dd = img->gameObject()->AddComponent<Dropdown>();
    dd->SetCaptionText(captionText);
    // Starts from an empty list, so the indices below count only the three options added here.
    dd->ClearOptions();
    dd->AddOptions({"Box", "Circle", "Capsule"});
    std::vector<int> told;
    dd->onValueChanged.AddListener([&](int v) { told.push_back(v); });
    // Something drawn on a higher canvas than the dropdown's.
    Canvas* popup = MakeCanvas("Popup", 4);
    // Covers the whole screen above the dropdown but lets pointers through, so the dropdown can
    // still be tapped. The opened list has to come out above it.
    MakeImage("Cover", popup->gameObject(), {0, 0}, {1100, 600}, Color(0, 0, 0, 0))->SetRaycastTarget(false);
    h.RunFrames(1);
    EXPECT_EQ(dd->value(), 0);
    EXPECT_EQ(captionText->text(), "Box");

    dd->SetValueWithoutNotify(2);
    EXPECT_EQ(captionText->text(), "Capsule");
    EXPECT_TRUE(told.empty());
    // 7 is cut to the last index, 2, which is already the value; hence no notice.
    dd->SetValue(7);
    EXPECT_EQ(dd->value(), 2) << "clamped to the options";
    EXPECT_TRUE(told.empty()) << "unchanged";
    dd->SetValue(1);
    EXPECT_EQ(told, (std::vector<int>{1}));

    // Open: the list is above every canvas, with one row per option.
    finger.Tap(ScreenOf(img->gameObject()));
    ASSERT_TRUE(dd->IsExpanded());
    GameObject* list = dd->listObject();
    Canvas* listCanvas = list->GetComponent<Canvas>();
    ASSERT_TRUE(listCanvas);
    auto order = Canvas::RootCanvasesInOrder();
    EXPECT_EQ(order.back(), listCanvas);
    // Rows are numbered from 0 like the values, so this is the third option.
    GameObject* item2 = list->FindDescendant("Item 2");
    ASSERT_TRUE(item2);
    EXPECT_EQ(item2->FindDescendant("Label")->GetComponent<Text>()->text(), "Capsule");

    // Picking a row sets the value and closes the list.
    Vec2 row = ScreenOf(item2);
    // Aims 5 px below the row's pivot; the raycast confirms that this point hits the row before it
    // is tapped.
    row.y -= 5;
    EXPECT_EQ(EventSystem::Raycast(row).object, item2);
    told.clear();
    finger.Tap(row);
    // Gives the list one more frame to close.
    h.RunFrames(1);
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(told, (std::vector<int>{2}));
    EXPECT_EQ(captionText->text(), "Capsule");

    // A press outside closes it without a change.
    finger.Tap(ScreenOf(img->gameObject()));
    ASSERT_TRUE(dd->IsExpanded());
    told.clear();
    // Far from the dropdown, which spans x 200 to 350 and y 185 to 215 on the screen.
    finger.Tap({10, 10});
    h.RunFrames(1);
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_TRUE(told.empty());

    // Clearing the options empties the caption.
    dd->ClearOptions();
    EXPECT_EQ(dd->value(), 0);
    EXPECT_EQ(captionText->text(), "");
}

TEST_F(Widgets, CanvasGroupFadesLocksAndLetsPointersThrough) {
    // The exact pixel values below are meant for the software renderer; with another one the test
    // stops here.
    ASSERT_EQ(Render::backendName(), "software");
    // Black and larger than the popup. It is created first, so it is drawn behind and gets the
    // pointer only when the popup lets it pass.
    Image* back = MakeImage("Back", Root(), {0, 0}, {600, 400}, Color(0, 0, 0, 1));
    auto* backButton = back->gameObject()->AddComponent<Button>();
    int backClicks = 0;
    backButton->onClick.AddListener([&] { ++backClicks; });
    GameObject* popup = MakeRect("Popup", Root(), {0, 0}, {300, 200});
    auto* group = popup->AddComponent<CanvasGroup>();
    Image* face = MakeImage("Face", popup, {0, 0}, {300, 200}, Color(1, 1, 1, 1));
    auto* button = face->gameObject()->AddComponent<Button>();
    // A state tint would change the white whose pixels are measured below.
    button->transition = SelectableTransition::None;
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    h.RunFrames(1);

    // Takes a new screenshot on each call, so a frame has to run after a change before it is read.
    auto centrePixel = [&] { return Render::CaptureScreenshot()->GetPixel(275, 150); };
    EXPECT_EQ(centrePixel().r, 255);
    group->alpha = 0.5f;
    h.RunFrames(1);
    EXPECT_NEAR(centrePixel().r, 128, 2) << "white at half alpha over black";
    // Nested groups multiply.
    face->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    h.RunFrames(1);
    // 0.5 x 0.5 = 0.25, and 255 x 0.25 is about 64.
    EXPECT_NEAR(centrePixel().r, 64, 2);

    // Not interactable: the button takes the pointer but does nothing.
    group->interactable = false;
    // The button behind stays at 0 as well: a group that isn't interactable still blocks.
    finger.Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(backClicks, 0);
    // Not blocking: the pointer goes through to what is behind.
    group->interactable = true;
    // The group's flag reaches its children: the face is skipped although its own nested group
    // wasn't changed.
    group->blocksRaycasts = false;
    finger.Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(backClicks, 1);
    EXPECT_FALSE(EventSystem::Raycast(kCentre).object == face->gameObject());
    group->blocksRaycasts = true;
    // The first click that counts, so the earlier taps weren't just delayed.
    finger.Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, TextRendersOnlyOnChangesAndFilledImagesShowTheirPart) {
    ASSERT_EQ(Render::backendName(), "software");
    // Placed 100 px above the centre, clear of the pixel row read further down.
    GameObject* label = MakeRect("Label", Root(), {0, 200}, {400, 60});
    Text* text = label->AddComponent<Text>();
    text->SetText("Workshop");
    // Three frames but one rendering: an unchanged text is drawn from its cached glyphs.
    h.RunFrames(3);
    EXPECT_EQ(text->renderCount(), 1);
    // The colour tints the cached glyphs.
    text->SetColor(Color(1, 0, 0, 1));
    h.RunFrames(2);
    EXPECT_EQ(text->renderCount(), 1);
    text->SetText("Workshop!");
    h.RunFrames(2);
    EXPECT_EQ(text->renderCount(), 2);
    // The size changes the glyphs themselves, so unlike the colour it needs a new rendering.
    text->SetFontSize(30);
    h.RunFrames(1);
    EXPECT_EQ(text->renderCount(), 3);

    // A bar filled from the left to 25 %, and one from the right.
    Image* bar = MakeImage("Bar", Root(), {0, 0}, {400, 40}, Color(0, 1, 0, 1));
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    // A quarter of 200 px is 50, so x 175 to 225 is green: the sample at 195 lies inside, the one
    // at 255 outside.
    bar->SetFillAmount(0.25f);
    h.RunFrames(1);
    auto shot = Render::CaptureScreenshot();
    // 200 px wide from x 175.
    EXPECT_EQ(shot->GetPixel(175 + 20, 150).g, 255);
    EXPECT_EQ(shot->GetPixel(175 + 80, 150).g, 0);
    // Origin 1 fills from the right end: now x 325 to 375 is green, so 355 lies inside and 195
    // outside.
    bar->SetFillOrigin(1);
    h.RunFrames(1);
    shot = Render::CaptureScreenshot();
    EXPECT_EQ(shot->GetPixel(175 + 20, 150).g, 0);
    EXPECT_EQ(shot->GetPixel(375 - 20, 150).g, 255);
    // NaN is ignored and the old amount stays, whereas a number out of range is cut to the nearest
    // limit, here 3 to 1.
    bar->SetFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f);
    bar->SetFillAmount(3);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
}
