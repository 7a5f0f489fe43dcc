#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// Hands window events to engine/input in its terms (finger numbers, key codes).
class WindowInput {
public:
    enum class Phase { Down, Move, Up };
    static void Pointer(Vector2 screen, bool down, int button);
    static void PointerMove(Vector2 screen);
    static void Scroll(Vector2 delta);
    // Device finger ids become small finger numbers, reused once a finger lifts.
    static void Finger(long long deviceId, Vector2 screen, Phase phase);
    // An SDL key code.
    static void Key(int sdlKey, bool down);
};

}  // namespace engine
