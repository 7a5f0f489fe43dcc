/*
 * Passes window events on to Input, translating keys and fingers on the way. Pointer and scroll
 * values go through unchanged, while SDL key codes are mapped to KeyCode. Device finger ids are
 * mapped to small numbers in one table shared between calls: Down adds an entry, Move reads it and
 * Up removes it, so a touch is reported only if it began with Down.
 */
#include "engine/render/WindowInput.h"

#include <SDL.h>

#include <map>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace engine {

namespace {

// Device finger id -> finger number; numbers are reused from the lowest free one.
std::map<long long, int>& fingers() {
    static std::map<long long, int> map;
    return map;
}

// Returns -1 for an unknown id when create is false. A repeated Down for a known id keeps its
// number.
int FingerNumber(long long deviceId, bool create) {
    auto& map = fingers();
    auto it = map.find(deviceId);
    if (it != map.end()) return it->second;
    if (!create) return -1;
    int number = 0;
    // Tries 0, 1, 2 and so on until no entry holds the number. With 0 and 2 in use it stops at 1;
    // the break skips the increment, so number is still the free one.
    for (bool taken = true; taken; ++number) {
        taken = false;
        for (auto& entry : map) taken = taken || entry.second == number;
        if (!taken) break;
    }
    map[deviceId] = number;
    return number;
}

KeyCode Translate(int key) {
    // SDL's codes in each of these three ranges are consecutive, so an offset is enough as long as
    // KeyCode keeps the same order: SDLK_c becomes A + 2.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_PLUS: case SDLK_KP_PLUS: return KeyCode::Plus;
        case SDLK_MINUS: case SDLK_KP_MINUS: return KeyCode::Minus;
        case SDLK_EQUALS: return KeyCode::Equals;
        case SDLK_COMMA: return KeyCode::Comma;
        case SDLK_PERIOD: return KeyCode::Period;
        case SDLK_SLASH: return KeyCode::Slash;
        // Unmapped keys become None, which Key drops.
        default: return KeyCode::None;
    }
}

}  // namespace

void WindowInput::Pointer(Vector2 screen, bool down, int button) { Input::FeedPointer(screen, down, button); }

void WindowInput::PointerMove(Vector2 screen) { Input::FeedPointerPosition(screen); }

void WindowInput::Scroll(Vector2 delta) { Input::FeedScroll(delta); }

void WindowInput::Finger(long long deviceId, Vector2 screen, Phase phase) {
    int number = FingerNumber(deviceId, phase == Phase::Down);
    if (number < 0) return;  // a move or lift of a finger we never saw go down
    TouchPhase touchPhase = phase == Phase::Down ? TouchPhase::Began : phase == Phase::Up ? TouchPhase::Ended : TouchPhase::Moved;
    Input::FeedTouch(number, screen, touchPhase);
    // Removed only after feeding, so the Ended touch still carries its number.
    if (phase == Phase::Up) fingers().erase(deviceId);
}

void WindowInput::Key(int sdlKey, bool down) {
    KeyCode key = Translate(sdlKey);
    if (key != KeyCode::None) Input::FeedKey(key, down);
}

}  // namespace engine
