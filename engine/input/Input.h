// Input: what the game reads about touches, the primary pointer and keys in this frame.
// The state is filled once per frame, in the frame loop's input phase, from the current
// InputSource (the window's, or a script); setting a source installs that poll. Without a
// source nothing is ever pressed. "Down" and "up" hold only in the frame the change happened.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/input/InputSource.h"

class Input {
public:
    static int touchCount() { return static_cast<int>(state_.touches().size()); }
    // A default Touch (and a logged error) for an index outside [0, touchCount()).
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches() { return state_.touches(); }

    // Button 0 is the primary pointer; buttons 1 and 2 exist but a touch screen never
    // presses them; any other number is a logged error.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin bottom left, z = 0.
    static Vector3 mousePosition() { return state_.mousePosition(); }
    // This frame's mouse wheel turn in notches (y positive away from the player).
    static Vector2 mouseScrollDelta() { return state_.scrollDelta(); }

    static bool GetKeyDown(KeyCode key) { return state_.key(key).down; }
    static bool GetKey(KeyCode key) { return state_.key(key).held; }
    static bool GetKeyUp(KeyCode key) { return state_.key(key).up; }

    // Where the following frames' input comes from; null stops input.
    static void SetSource(std::shared_ptr<InputSource> source);
    // While `blocked` answers true, the game sees no new input (a full-screen ad has it).
    static void SetBlocker(std::function<bool()> blocked) { blocker_ = std::move(blocked); }
    // Whether this frame's events went to the blocker instead of the game.
    static bool blockedThisFrame() { return blockedThisFrame_; }
    static const InputState& state() { return state_; }
    // No source and nothing held (tests); the poll stays installed.
    static void Reset();

private:
    // The frame's poll: advance the state, then let the source fill it.
    static void Poll();
    static const InputState::Button& MouseButton(int button);

    static inline InputState state_;
    static inline std::shared_ptr<InputSource> source_;
    static inline std::function<bool()> blocker_;
    static inline bool installed_ = false;
    static inline bool blockedThisFrame_ = false;
};
