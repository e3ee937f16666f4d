// InputState: the pointer, touches and keys of one frame, as plain data with the rules of
// how events change it. It knows nothing of frames or sources, so every rule is testable
// on its own: Advance starts the next frame, the event methods apply what happened in it.
// The primary finger (id 0) is both touch 0 and mouse button 0, as on a phone.
#pragma once

#include <array>
#include <vector>

#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

class InputState {
public:
    // A mouse button or key during one frame.
    struct Button {
        bool held = false;
        bool down = false;  // pressed this frame
        bool up = false;    // released this frame
    };
    static constexpr int kPrimaryFinger = 0;

    // Turns this frame into the start of the next: presses, releases and wheel turns become
    // history, ended and canceled touches go, the others become Stationary.
    void Advance();

    // Screen-pixel pointer events. Each returns false and changes nothing when it does not fit
    // the state: a press of a finger that is down or was lifted this frame, a move, release
    // or cancel of one that is not down, a negative finger id. The primary pointer also moves
    // while it is up, as a mouse does: then only the mouse position changes.
    bool PressPointer(int fingerId, Vector2 position);
    bool MovePointer(int fingerId, Vector2 position);
    bool ReleasePointer(int fingerId, Vector2 position);
    bool CancelPointer(int fingerId);
    // False for a key that is already held / not held, or a value that is not a key.
    bool PressKey(KeyCode code);
    bool ReleaseKey(KeyCode code);
    // A mouse wheel turn, in notches (x right, y up / away from the player); turns in one
    // frame add up.
    void Scroll(Vector2 notches) { scrollDelta_ += notches; }

    // Whether the finger's or key's phase already changed in this frame.
    bool PointerChangedThisFrame(int fingerId) const;
    bool KeyChangedThisFrame(KeyCode code) const;

    // In the order the fingers went down.
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* FindTouch(int fingerId) const;
    const Button& primaryButton() const { return primaryButton_; }
    Vector3 mousePosition() const { return mousePosition_; }
    Vector2 scrollDelta() const { return scrollDelta_; }
    // A released button for a value that is not a key.
    const Button& key(KeyCode code) const;
    // False for None, Count and values outside the enum.
    static bool IsKey(KeyCode code);

private:
    Touch* HeldTouch(int fingerId);
    // Ends a held touch; the primary one also releases mouse button 0.
    void Lift(Touch& touch, TouchPhase phase);

    std::vector<Touch> touches_;
    Button primaryButton_;
    Vector3 mousePosition_;
    Vector2 scrollDelta_;
    std::array<Button, static_cast<size_t>(KeyCode::Count)> keys_{};
};
