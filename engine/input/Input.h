#pragma once
// Touches, mouse, keys and typed text, read once per frame in the input phase.
//
// Screen coordinates are pixels with the origin at the bottom-left and y up. On the desktop
// the left mouse button is a touch (finger 0 when nothing else is down); Left Ctrl + left
// button adds a second finger mirrored through the press point, for pinching. Touch 0 also
// reads as mouse button 0 on any device. Test input goes through the same queue and state
// machine as device input and takes effect at the next frame's input phase.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

// SDL key codes (SDL_Keycode values).
using KeyCode = int32_t;
namespace Keys {
constexpr KeyCode Backspace = 8;
constexpr KeyCode Tab = 9;
constexpr KeyCode Return = 13;
constexpr KeyCode Escape = 27;
constexpr KeyCode Space = 32;
constexpr KeyCode Delete = 127;
constexpr KeyCode H = 'h';
constexpr KeyCode Right = 79 | (1 << 30);
constexpr KeyCode Left = 80 | (1 << 30);
constexpr KeyCode Down = 81 | (1 << 30);
constexpr KeyCode Up = 82 | (1 << 30);
constexpr KeyCode Home = 74 | (1 << 30);
constexpr KeyCode End = 77 | (1 << 30);
constexpr KeyCode LeftCtrl = 224 | (1 << 30);
constexpr KeyCode LeftShift = 225 | (1 << 30);
constexpr KeyCode RightCtrl = 228 | (1 << 30);
}  // namespace Keys

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;   // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
    Vec2 pressPosition;   // where the touch began
};

// What the UI event system reads each frame: every touch, plus the hovering mouse.
struct PointerState {
    static constexpr int kHoverId = -1;
    int id = 0;            // the finger id, or kHoverId for a mouse with no button held
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
    TouchPhase phase = TouchPhase::Stationary;
    bool pressed = false;  // false only for the hovering mouse
};

class Input {
public:
    // --- touches ---
    static int touchCount();
    // The touch at index (begin order); a default touch for a bad index.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // The touch with this finger id, or null.
    static const Touch* FindTouch(int fingerId);
    // Whether a touch screen is attached (without one the mouse stands in).
    static bool touchSupported();

    // --- mouse (0 = primary/left, 1 = right, 2 = middle) ---
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static Vec2 mouseScrollDelta();

    // --- keys (held and this-frame transitions, by SDL key code or key name) ---
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKeyDown(std::string_view name);
    static bool GetKey(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    // "Escape", "H", "Left Ctrl", "h"...; 0 for an unknown name.
    static KeyCode KeyFromName(std::string_view name);
    // The back key (Escape) was pressed this frame outside text editing.
    static bool GetBackKeyDown();

    // --- text editing (for the UI's input field) ---
    // While on, key presses are not game keys: they are listed in editKeys() instead, and
    // typed text is collected in inputString(). Escape then ends the edit (the field reads
    // it from editKeys()) and is not the back key.
    static void SetTextFocus(bool focused);
    static bool textFocus();
    // UTF-8 text typed this frame while focused.
    static const std::string& inputString();
    // Keys pressed this frame while focused, in order, key repeats included.
    static const std::vector<KeyCode>& editKeys();

    // --- UI hook ---
    static const std::vector<PointerState>& Pointers();

    // --- screen mapping ---
    // Maps an SDL window point (top-left origin) to screen pixels (bottom-left origin).
    // The render module installs one when the render size differs from the window; by
    // default y is flipped against the window height (600 until the window reports one).
    using ScreenMappingFn = Vec2 (*)(Vec2 windowPoint);
    static void SetScreenMapping(ScreenMappingFn fn);
    static void SetWindowSize(int width, int height);
    static Vec2 WindowToScreen(Vec2 windowPoint);

    // --- test input (handled like device input at the next input phase) ---
    // Fingers here are device fingers (any number); the engine hands out the finger ids.
    static void InjectTouchDown(int finger, Vec2 position);
    static void InjectTouchMove(int finger, Vec2 position);
    static void InjectTouchUp(int finger, Vec2 position);
    static void InjectTouchUp(int finger);
    static void InjectTouchCancel(int finger);
    static void InjectMouseMove(Vec2 position);
    static void InjectMouseButton(int button, bool down);
    static void InjectMouseButton(int button, bool down, Vec2 position);
    static void InjectMouseWheel(Vec2 delta);
    static void InjectKey(KeyCode key, bool down, bool repeat = false);
    static void InjectKey(std::string_view name, bool down);
    static void InjectText(std::string_view utf8);

    // --- engine side (the platform module) ---
    // Translates one SDL input event into the queue; returns false for events it ignores.
    static bool QueueSdlEvent(const SDL_Event& e);
    // Cancels every touch (the app went to the background).
    static void QueueCancelAll();
    // Runs one frame of the state machine over everything queued since the last frame.
    static void ProcessFrame();
    static void Reset();
};

}  // namespace engine
