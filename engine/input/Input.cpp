/*
 * Queues SDL and injected events and turns them once per frame into a snapshot of touches,
 * buttons, keys and text. Producers build a RawEvent tagged with its device; ProcessFrame ages
 * last frame's state, runs the events through Apply and rebuilds the lists that the touch and
 * pointer getters read. An event that would hide a transition is carried over to the next frame,
 * together with later events of its device. The left mouse button is kept as a touch, so mouse and
 * finger input share one path. All state sits in the single object behind S().
 */
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <set>
#include <unordered_set>

namespace engine {

// Key codes from SDL events are stored without translation, so these constants have to match SDL's
// values.
static_assert(Keys::Backspace == SDLK_BACKSPACE && Keys::Tab == SDLK_TAB && Keys::Return == SDLK_RETURN);
static_assert(Keys::Escape == SDLK_ESCAPE && Keys::Space == SDLK_SPACE && Keys::Delete == SDLK_DELETE);
static_assert(Keys::H == SDLK_h && Keys::LeftCtrl == SDLK_LCTRL && Keys::LeftShift == SDLK_LSHIFT);
static_assert(Keys::RightCtrl == SDLK_RCTRL && Keys::Left == SDLK_LEFT && Keys::Right == SDLK_RIGHT);
static_assert(Keys::Up == SDLK_UP && Keys::Down == SDLK_DOWN && Keys::Home == SDLK_HOME && Keys::End == SDLK_END);

namespace {

// Where an event comes from. Events of one device are applied in order; when one has to wait
// for the next frame, the rest of that device's events wait behind it.
enum class DevKind : uint8_t { TouchScreen, Injected, Mouse, Mirror, MouseButton, Key, Other };
// Identifies one source of ordered events. For a touch screen, a is the touch device and b the
// finger; injected fingers, mouse buttons and keys use b alone. Mouse and Mirror leave both at 0,
// so {DevKind::Mouse} is enough to find the mouse's record.
struct Dev {
    DevKind kind = DevKind::Other;
    int64_t a = 0, b = 0;
    bool operator==(const Dev&) const = default;
};

enum class Ev : uint8_t { TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseDown, MouseUp, Wheel, KeyDown, KeyUp, Text, CancelAll };

// One type carries every kind of event, and type decides which fields count. For Wheel, pos holds
// the scroll amount rather than a place; hasPos tells whether a button or a release brought its
// own position.
struct RawEvent {
    Ev type;
    Dev dev;
    Vec2 pos;
    bool hasPos = false;
    int button = 0;
    KeyCode key = 0;
    bool repeat = false;
    std::string text;
};

// Working record of a live touch. frameStart is the base for this frame's deltaPosition, and
// beganNow holds back a release or cancel that arrives in the frame of the press.
struct Rec {
    Touch t;
    Dev dev;
    Vec2 frameStart;
    bool beganNow = false;
};

struct State {
    // Queue of events since the last input phase, and events held over to the next one.
    std::vector<RawEvent> queue, carry;
    std::vector<Rec> recs;
    // Copies of the records made at the end of ProcessFrame, so getters see no half-applied frame.
    std::vector<Touch> pub;
    std::vector<PointerState> pointers;
    Vec2 mousePos, mouseFrameStart, wheel;
    bool mouseSeen = false;
    // Index 0 stays false in all three arrays, because the left button lives in recs as a touch.
    bool mouseDown[3] = {}, mouseHeld[3] = {}, mouseUp[3] = {};
    // rawHeld also takes presses made while text has focus and serves the Ctrl test for the
    // mirrored touch. gameHeld takes only presses made without focus; down and up hold the edges
    // of the current frame.
    std::unordered_set<KeyCode> rawHeld, gameHeld, down, up;
    std::vector<KeyCode> editKeys;
    std::string text;
    bool focus = false;
    int windowWidth = 1100, windowHeight = 600;
    Input::ScreenMappingFn mapping = nullptr;
    std::set<std::string> warnedNames;
};

State& S() {
    static State s;
    return s;
}

bool IsOver(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Cancelled; }

Rec* FindRec(Dev dev) {
    for (auto& r : S().recs)
        if (r.dev == dev) return &r;
    return nullptr;
}

// Ids are reused from the bottom: with 0 and 1 down, lifting 0 makes the next touch 0 again. An
// ended touch keeps its id until ProcessFrame erases its record.
int LowestFreeId() {
    auto& recs = S().recs;
    for (int id = 0;; ++id) {
        bool used = std::any_of(recs.begin(), recs.end(), [id](const Rec& r) { return r.t.fingerId == id; });
        if (!used) return id;
    }
}

void AddTouch(Dev dev, Vec2 pos) {
    Rec r;
    r.dev = dev;
    r.t.fingerId = LowestFreeId();
    r.t.position = pos;
    r.t.pressPosition = pos;
    r.t.phase = TouchPhase::Began;
    r.frameStart = pos;
    r.beganNow = true;
    // Growing recs can move its elements, so a Rec pointer obtained before this call must not be
    // used after it.
    S().recs.push_back(r);
}

void EndTouch(Rec& r, TouchPhase how) {
    r.t.phase = how;
    // The mirrored pinch finger lives and dies with the mouse.
    if (r.dev.kind == DevKind::Mouse)
        if (Rec* m = FindRec({DevKind::Mirror}); m && !IsOver(m->t.phase)) m->t.phase = how;
}

void SetMouse(Vec2 pos) {
    auto& s = S();
    if (!pos.IsFinite()) return;
    s.mousePos = pos;
    s.mouseSeen = true;
    if (Rec* r = FindRec({DevKind::Mouse}); r && !IsOver(r->t.phase)) {
        r->t.position = pos;
        // Reflects the pointer through the press point: pressed at (100, 100) and moved to (130,
        // 100), the mirror finger goes to (70, 100), which makes a symmetric pinch.
        if (Rec* m = FindRec({DevKind::Mirror}); m && !IsOver(m->t.phase))
            m->t.position = m->t.pressPosition * 2.0f - pos;
    }
}

// Applies one event. Returns false when it must wait for the next frame, so that no
// transition is lost: a touch that begins and ends within one frame still reports Began
// for a frame and Ended the frame after.
bool Apply(const RawEvent& e, std::vector<RawEvent>& later) {
    auto& s = S();
    switch (e.type) {
        case Ev::TouchDown: {
            if (!e.pos.IsFinite()) return true;
            Rec* r = FindRec(e.dev);
            // The finger's previous touch ended in this frame and still has to be reported, so the
            // new press waits until that record is erased.
            if (r && IsOver(r->t.phase)) return false;
            // A second press of a live touch only moves it; it does not report Began again.
            if (r) {
                r->t.position = e.pos;
                return true;
            }
            AddTouch(e.dev, e.pos);
            return true;
        }
        case Ev::TouchMove: {
            Rec* r = FindRec(e.dev);
            if (r && !IsOver(r->t.phase) && e.pos.IsFinite()) r->t.position = e.pos;
            return true;
        }
        case Ev::TouchUp:
        case Ev::TouchCancel: {
            Rec* r = FindRec(e.dev);
            if (!r || IsOver(r->t.phase)) return true;
            if (r->beganNow) return false;
            if (e.hasPos && e.pos.IsFinite()) {
                if (r->dev.kind == DevKind::Mouse) SetMouse(e.pos);
                else r->t.position = e.pos;
            }
            EndTouch(*r, e.type == Ev::TouchUp ? TouchPhase::Ended : TouchPhase::Cancelled);
            return true;
        }
        case Ev::MouseMove:
            SetMouse(e.pos);
            return true;
        case Ev::MouseDown: {
            if (e.button == 0) {
                Rec* r = FindRec({DevKind::Mouse});
                if (r && IsOver(r->t.phase)) return false;
                // The position is applied first, because AddTouch takes the press position from
                // mousePos.
                if (e.hasPos) SetMouse(e.pos);
                if (r) return true;
                AddTouch({DevKind::Mouse}, s.mousePos);
                // Both touches start on the same spot, and SetMouse then spreads them as the mouse
                // moves.
                if (s.rawHeld.count(Keys::LeftCtrl)) AddTouch({DevKind::Mirror}, s.mousePos);
                return true;
            }
            // Buttons 1 and 2 follow the same rule as touches: a press waits behind a release seen
            // this frame, and a release behind a press. The index is not checked here, since the
            // producers let only 0 to 2 through.
            if (s.mouseUp[e.button]) return false;
            if (e.hasPos) SetMouse(e.pos);
            if (!s.mouseHeld[e.button]) s.mouseHeld[e.button] = s.mouseDown[e.button] = true;
            return true;
        }
        case Ev::MouseUp: {
            if (e.button == 0) {
                Rec* r = FindRec({DevKind::Mouse});
                if (r && !IsOver(r->t.phase) && r->beganNow) return false;
                // SetMouse moves only a touch that is still live, so the release position has to
                // go in before EndTouch.
                if (e.hasPos) SetMouse(e.pos);
                if (r && !IsOver(r->t.phase)) EndTouch(*r, TouchPhase::Ended);
                return true;
            }
            if (s.mouseDown[e.button]) return false;
            if (e.hasPos) SetMouse(e.pos);
            if (s.mouseHeld[e.button]) {
                s.mouseHeld[e.button] = false;
                s.mouseUp[e.button] = true;
            }
            return true;
        }
        case Ev::Wheel:
            if (e.pos.IsFinite()) s.wheel += e.pos;
            return true;
        case Ev::KeyDown:
            // With text focus, presses go to the editing list, repeats included, and never become
            // game key presses.
            if (s.focus) {
                s.rawHeld.insert(e.key);
                s.editKeys.push_back(e.key);
                return true;
            }
            if (e.repeat) return true;
            if (s.up.count(e.key)) return false;
            s.rawHeld.insert(e.key);
            // insert reports whether the key was new, so a second press of a held key makes no
            // second down edge.
            if (s.gameHeld.insert(e.key).second) s.down.insert(e.key);
            return true;
        case Ev::KeyUp:
            // Focus is not tested, so a key pressed before a text field took focus is still
            // released for the game.
            if (s.gameHeld.count(e.key)) {
                if (s.down.count(e.key)) return false;
                s.gameHeld.erase(e.key);
                s.up.insert(e.key);
            }
            s.rawHeld.erase(e.key);
            return true;
        case Ev::Text:
            if (s.focus) s.text += e.text;
            return true;
        case Ev::CancelAll:
            // Ends the touches that are live at this point of the event order. One that began in
            // this frame cannot end yet, so a cancel for its device goes into later for the next
            // frame. Mirror is skipped because EndTouch on the mouse record ends it as well.
            for (auto& r : s.recs) {
                if (IsOver(r.t.phase) || r.dev.kind == DevKind::Mirror) continue;
                if (r.beganNow) {
                    RawEvent c;
                    c.type = Ev::TouchCancel;
                    c.dev = r.dev;
                    later.push_back(c);
                } else {
                    EndTouch(r, TouchPhase::Cancelled);
                }
            }
            return true;
    }
    return true;
}

void Push(RawEvent e) { S().queue.push_back(std::move(e)); }

RawEvent Make(Ev type, Dev dev) {
    RawEvent e;
    e.type = type;
    e.dev = dev;
    return e;
}

int MouseIndex(int button) { return button >= 0 && button < 3 ? button : -1; }

}  // namespace

// --- touches ---

int Input::touchCount() { return static_cast<int>(S().pub.size()); }

Touch Input::GetTouch(int index) {
    auto& p = S().pub;
    // An index out of range yields a default Touch, so a stale loop bound does not read past the
    // list.
    if (index < 0 || index >= static_cast<int>(p.size())) return {};
    return p[index];
}

const std::vector<Touch>& Input::touches() { return S().pub; }

// The pointer leads into the published list, so it holds only until the next ProcessFrame or
// Reset.
const Touch* Input::FindTouch(int fingerId) {
    for (auto& t : S().pub)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Input::touchSupported() { return SDL_GetNumTouchDevices() > 0; }

// --- mouse ---
// Button 0 is touch 0: on the desktop that is the left button itself.

bool Input::GetMouseButtonDown(int button) {
    if (button == 0) {
        // Looks for finger id 0, not for the first list entry: when only finger 1 is left, button
        // 0 counts as released.
        const Touch* t = FindTouch(0);
        return t && t->phase == TouchPhase::Began;
    }
    int i = MouseIndex(button);
    // Zero was handled above and a bad button maps to -1, so only 1 and 2 get as far as the array.
    return i > 0 && S().mouseDown[i];
}

bool Input::GetMouseButton(int button) {
    if (button == 0) {
        const Touch* t = FindTouch(0);
        // In the frame of the release this is already false while GetMouseButtonUp is true.
        return t && !IsOver(t->phase);
    }
    int i = MouseIndex(button);
    return i > 0 && S().mouseHeld[i];
}

bool Input::GetMouseButtonUp(int button) {
    if (button == 0) {
        const Touch* t = FindTouch(0);
        return t && IsOver(t->phase);
    }
    int i = MouseIndex(button);
    return i > 0 && S().mouseUp[i];
}

Vec2 Input::mousePosition() { return S().mousePos; }
Vec2 Input::mouseScrollDelta() { return S().wheel; }

// --- keys ---

bool Input::GetKeyDown(KeyCode key) { return S().down.count(key) > 0; }
bool Input::GetKey(KeyCode key) { return S().gameHeld.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return S().up.count(key) > 0; }

KeyCode Input::KeyFromName(std::string_view name) {
    if (name.empty()) return 0;
    if (name.size() == 1) {
        unsigned char c = static_cast<unsigned char>(name[0]);
        // SDL's codes for these keys are the unshifted characters, so "A" and "a" both give 97.
        // The space character, 32, falls outside the range and goes to SDL's name lookup.
        if (c >= 33 && c < 127) return static_cast<KeyCode>(std::tolower(c));
    }
    return SDL_GetKeyFromName(std::string(name).c_str());
}

namespace {
KeyCode NamedKey(std::string_view name) {
    KeyCode k = Input::KeyFromName(name);
    // The set lets each unknown name warn once, even when a script asks for it every frame.
    if (k == 0 && S().warnedNames.insert(std::string(name)).second)
        Log::Warning("Unknown key name \"" + std::string(name) + "\"");
    return k;
}
}  // namespace

bool Input::GetKeyDown(std::string_view name) { KeyCode k = NamedKey(name); return k && GetKeyDown(k); }
bool Input::GetKey(std::string_view name) { KeyCode k = NamedKey(name); return k && GetKey(k); }
bool Input::GetKeyUp(std::string_view name) { KeyCode k = NamedKey(name); return k && GetKeyUp(k); }
bool Input::GetBackKeyDown() { return GetKeyDown(Keys::Escape); }

// --- text editing ---

void Input::SetTextFocus(bool focused) { S().focus = focused; }
bool Input::textFocus() { return S().focus; }
const std::string& Input::inputString() { return S().text; }
const std::vector<KeyCode>& Input::editKeys() { return S().editKeys; }

const std::vector<PointerState>& Input::Pointers() { return S().pointers; }

// --- screen mapping ---

void Input::SetScreenMapping(ScreenMappingFn fn) { S().mapping = fn; }

void Input::SetWindowSize(int width, int height) {
    // Each side is checked on its own, and a size of 0 or less keeps the previous value.
    if (width > 0) S().windowWidth = width;
    if (height > 0) S().windowHeight = height;
}

Vec2 Input::WindowToScreen(Vec2 p) {
    auto& s = S();
    // A mapping replaces the conversion below completely, the y flip included.
    if (s.mapping) return s.mapping(p);
    // Window y grows downwards and screen y upwards: at height 600, window y 100 becomes 500.
    return {p.x, static_cast<float>(s.windowHeight) - p.y};
}

// --- test input ---

void Input::InjectTouchDown(int finger, Vec2 position) {
    // The finger is part of the device, so each injected finger has its own event order. The
    // position is taken as screen coordinates, without WindowToScreen, and counts from the next
    // ProcessFrame on.
    RawEvent e = Make(Ev::TouchDown, {DevKind::Injected, 0, finger});
    e.pos = position;
    e.hasPos = true;
    Push(std::move(e));
}
void Input::InjectTouchMove(int finger, Vec2 position) {
    RawEvent e = Make(Ev::TouchMove, {DevKind::Injected, 0, finger});
    e.pos = position;
    e.hasPos = true;
    Push(std::move(e));
}
void Input::InjectTouchUp(int finger, Vec2 position) {
    RawEvent e = Make(Ev::TouchUp, {DevKind::Injected, 0, finger});
    e.pos = position;
    e.hasPos = true;
    Push(std::move(e));
}
// Without a position the touch ends where it last was.
void Input::InjectTouchUp(int finger) { Push(Make(Ev::TouchUp, {DevKind::Injected, 0, finger})); }
void Input::InjectTouchCancel(int finger) { Push(Make(Ev::TouchCancel, {DevKind::Injected, 0, finger})); }

void Input::InjectMouseMove(Vec2 position) {
    RawEvent e = Make(Ev::MouseMove, {DevKind::Mouse});
    e.pos = position;
    e.hasPos = true;
    Push(std::move(e));
}

void Input::InjectMouseButton(int button, bool down) {
    if (MouseIndex(button) < 0) return;
    RawEvent e = Make(down ? Ev::MouseDown : Ev::MouseUp,
                      button == 0 ? Dev{DevKind::Mouse} : Dev{DevKind::MouseButton, 0, button});
    // No position is attached, so the button acts at the last known mouse position.
    e.button = button;
    Push(std::move(e));
}

void Input::InjectMouseButton(int button, bool down, Vec2 position) {
    if (MouseIndex(button) < 0) return;
    RawEvent e = Make(down ? Ev::MouseDown : Ev::MouseUp,
                      button == 0 ? Dev{DevKind::Mouse} : Dev{DevKind::MouseButton, 0, button});
    e.button = button;
    e.pos = position;
    e.hasPos = true;
    Push(std::move(e));
}

void Input::InjectMouseWheel(Vec2 delta) {
    // Apply never refuses wheel, text or cancel-all events, which share DevKind::Other, so none of
    // them is held over.
    RawEvent e = Make(Ev::Wheel, {DevKind::Other});
    e.pos = delta;
    Push(std::move(e));
}

void Input::InjectKey(KeyCode key, bool down, bool repeat) {
    // NamedKey gives 0 for an unknown name, so the overload that takes a name relies on this test.
    if (key == 0) return;
    RawEvent e = Make(down ? Ev::KeyDown : Ev::KeyUp, {DevKind::Key, 0, key});
    e.key = key;
    e.repeat = repeat;
    Push(std::move(e));
}

void Input::InjectKey(std::string_view name, bool down) { InjectKey(NamedKey(name), down); }

void Input::InjectText(std::string_view utf8) {
    RawEvent e = Make(Ev::Text, {DevKind::Other});
    e.text = std::string(utf8);
    Push(std::move(e));
}

// --- engine side ---

bool Input::QueueSdlEvent(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_MOUSEMOTION: {
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return false;  // a touch already counted
            RawEvent e = Make(Ev::MouseMove, {DevKind::Mouse});
            e.pos = WindowToScreen({static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)});
            e.hasPos = true;
            Push(std::move(e));
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.which == SDL_TOUCH_MOUSEID) return false;
            // SDL numbers the middle button before the right one; here right is 1 and middle is 2.
            // Other buttons are left to the caller through the false result.
            int b = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1
                  : ev.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (b < 0) return false;
            RawEvent e = Make(ev.type == SDL_MOUSEBUTTONDOWN ? Ev::MouseDown : Ev::MouseUp,
                              b == 0 ? Dev{DevKind::Mouse} : Dev{DevKind::MouseButton, 0, b});
            e.button = b;
            e.pos = WindowToScreen({static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)});
            e.hasPos = true;
            Push(std::move(e));
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) return false;
            // SDL negates the amounts when the direction is flipped, so the sign turns them back.
            float sign = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            RawEvent e = Make(Ev::Wheel, {DevKind::Other});
            e.pos = Vec2{ev.wheel.preciseX, ev.wheel.preciseY} * sign;
            Push(std::move(e));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;  // the mouse already counted
            auto& s = S();
            int w = s.windowWidth, h = s.windowHeight;
            // SDL gives finger positions as fractions of the window, so its size is needed; the
            // stored size serves when the window is not found. At width 1100, x 0.25 becomes 275.
            if (SDL_Window* win = SDL_GetWindowFromID(ev.tfinger.windowID)) SDL_GetWindowSize(win, &w, &h);
            Ev type = ev.type == SDL_FINGERDOWN ? Ev::TouchDown : ev.type == SDL_FINGERUP ? Ev::TouchUp : Ev::TouchMove;
            RawEvent e = Make(type, {DevKind::TouchScreen, ev.tfinger.touchId, ev.tfinger.fingerId});
            e.pos = WindowToScreen({ev.tfinger.x * static_cast<float>(w), ev.tfinger.y * static_cast<float>(h)});
            e.hasPos = true;
            Push(std::move(e));
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (ev.key.keysym.sym == SDLK_UNKNOWN) return false;
            RawEvent e = Make(ev.type == SDL_KEYDOWN ? Ev::KeyDown : Ev::KeyUp, {DevKind::Key, 0, ev.key.keysym.sym});
            e.key = ev.key.keysym.sym;
            e.repeat = ev.key.repeat != 0;
            Push(std::move(e));
            return true;
        }
        case SDL_TEXTINPUT: {
            RawEvent e = Make(Ev::Text, {DevKind::Other});
            e.text = ev.text.text;
            Push(std::move(e));
            return true;
        }
        default:
            return false;
    }
}

void Input::QueueCancelAll() { Push(Make(Ev::CancelAll, {DevKind::Other})); }

// Runs once per frame in a fixed order: clear last frame's edges, apply the events, work out
// deltas and phases, then publish. Clearing has to come first, because Apply reads these edges to
// decide what must wait.
void Input::ProcessFrame() {
    auto& s = S();
    // Touches that ended last frame leave; the rest start the frame stationary.
    std::erase_if(s.recs, [](const Rec& r) { return IsOver(r.t.phase); });
    for (auto& r : s.recs) {
        r.t.phase = TouchPhase::Stationary;
        r.t.deltaPosition = {};
        r.frameStart = r.t.position;
        r.beganNow = false;
    }
    s.down.clear();
    s.up.clear();
    s.editKeys.clear();
    s.text.clear();
    s.wheel = {};
    for (int i = 0; i < 3; ++i) s.mouseDown[i] = s.mouseUp[i] = false;
    // Taken before any event moves the mouse, as the base for the hover pointer's delta.
    s.mouseFrameStart = s.mousePos;

    // Held-over events are older than the queued ones, so they go first.
    std::vector<RawEvent> events = std::move(s.carry);
    s.carry.clear();
    for (auto& e : s.queue) events.push_back(std::move(e));
    s.queue.clear();
    std::vector<Dev> waiting;
    std::vector<RawEvent> later;
    for (auto& e : events) {
        // Once one event of a device waits, its later ones are carried without being tried, which
        // keeps their order. Down, up, down of one finger in a single frame gives Began, then
        // Ended in the next frame, then Began in the third.
        bool wait = std::find(waiting.begin(), waiting.end(), e.dev) != waiting.end();
        if (!wait && !Apply(e, later)) wait = true;
        if (wait) {
            if (std::find(waiting.begin(), waiting.end(), e.dev) == waiting.end()) waiting.push_back(e.dev);
            s.carry.push_back(std::move(e));
        }
        // A postponed cancel also makes its device wait, so nothing that follows from that device
        // this frame can overtake it.
        for (auto& l : later) {
            waiting.push_back(l.dev);
            s.carry.push_back(std::move(l));
        }
        later.clear();
    }

    for (auto& r : s.recs) {
        // A new touch stays Began even if it moved in the same frame; its next delta is measured
        // from where this frame left it.
        if (r.t.phase == TouchPhase::Began) continue;
        r.t.deltaPosition = r.t.position - r.frameStart;
        // Only Stationary is promoted to Moved, so an ended touch keeps its phase while still
        // getting the delta of its last movement.
        if (r.t.phase == TouchPhase::Stationary && r.t.deltaPosition != Vec2{}) r.t.phase = TouchPhase::Moved;
    }
    // A real or injected touch 0 also moves the pointer that mouse-style code reads.
    for (auto& r : s.recs)
        if (r.t.fingerId == 0 && r.dev.kind != DevKind::Mouse && r.dev.kind != DevKind::Mirror) s.mousePos = r.t.position;

    s.pub.clear();
    s.pointers.clear();
    bool mouseTouch = false;
    for (auto& r : s.recs) {
        s.pub.push_back(r.t);
        PointerState p;
        p.id = r.t.fingerId;
        p.position = r.t.position;
        p.delta = r.t.deltaPosition;
        p.pressPosition = r.t.pressPosition;
        p.phase = r.t.phase;
        // Stays true in the frame a touch ends, so the phase is what tells a release.
        p.pressed = true;
        s.pointers.push_back(p);
        mouseTouch |= r.dev.kind == DevKind::Mouse;
    }
    // Adds an unpressed pointer for a mouse that has moved or clicked before. While the mouse has
    // a touch record, the frame of its release included, that record stands for it, so the mouse
    // never appears twice.
    if (s.mouseSeen && !mouseTouch) {
        PointerState p;
        p.id = PointerState::kHoverId;
        p.position = s.mousePos;
        p.delta = s.mousePos - s.mouseFrameStart;
        p.pressPosition = s.mousePos;
        p.phase = p.delta != Vec2{} ? TouchPhase::Moved : TouchPhase::Stationary;
        p.pressed = false;
        s.pointers.push_back(p);
    }
}

void Input::Reset() {
    auto& s = S();
    // The screen mapping outlives the reset. Window size, text focus, held keys and waiting events
    // all go back to their initial values.
    auto mapping = s.mapping;
    s = State{};
    s.mapping = mapping;
}

}  // namespace engine
