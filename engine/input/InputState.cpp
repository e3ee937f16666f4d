// InputState: how pointer and key events change one frame's state.
#include "engine/input/InputState.h"

#include <algorithm>

namespace {
// Applies events to touches_, with primaryButton_ and mousePosition_ kept in step for the primary
// finger. Moves, releases and cancels look a finger up through HeldTouch, which hides touches
// already lifted, while FindTouch still sees them until Advance drops them. Advance has to run
// before a new frame's events, since down, up, deltas and wheel turns pile up until it clears
// them.
bool IsHeld(TouchPhase phase) {
    return phase == TouchPhase::Began || phase == TouchPhase::Moved ||
           phase == TouchPhase::Stationary;
}

// The result points into the vector, so it goes stale once a touch is added or erased.
template <class Touches>
auto* FindIn(Touches& touches, int fingerId) {
    auto it = std::find_if(touches.begin(), touches.end(),
                           [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches.end() ? nullptr : &*it;
}

size_t IndexOf(KeyCode code) {
    return static_cast<size_t>(code);
}
}  // namespace

void InputState::Advance() {
    // Erasing comes first: the loop below sets each remaining touch to Stationary, which would
    // bring lifted fingers back to life.
    std::erase_if(touches_, [](const Touch& t) { return !IsHeld(t.phase); });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2::zero();
    }
    primaryButton_.down = primaryButton_.up = false;
    scrollDelta_ = Vector2::zero();
    for (Button& key : keys_)
        key.down = key.up = false;
}

bool InputState::PressPointer(int fingerId, Vector2 position) {
    // FindTouch also matches a finger lifted this frame, so an id never has two entries.
    if (fingerId < 0 || FindTouch(fingerId)) return false;
    touches_.push_back({fingerId, position, Vector2::zero(), TouchPhase::Began, 1});
    if (fingerId == kPrimaryFinger) {
        primaryButton_.held = primaryButton_.down = true;
        mousePosition_ = position;
    }
    return true;
}

bool InputState::MovePointer(int fingerId, Vector2 position) {
    Touch* touch = HeldTouch(fingerId);
    if (!touch) {
        if (fingerId != kPrimaryFinger) return false;
        mousePosition_ = position;
        return true;
    }
    // Several moves in one frame add up; a move in the press frame keeps it a press.
    if (touch->phase != TouchPhase::Began) {
        // The delta needs the old position, so position is updated afterwards. From x 10, moves to
        // 13 and 18 give 3 + 5 = 8.
        touch->deltaPosition += position - touch->position;
        touch->phase = TouchPhase::Moved;
    }
    touch->position = position;
    if (fingerId == kPrimaryFinger) mousePosition_ = position;
    return true;
}

bool InputState::ReleasePointer(int fingerId, Vector2 position) {
    Touch* touch = HeldTouch(fingerId);
    if (!touch) return false;
    if (touch->phase != TouchPhase::Began) touch->deltaPosition += position - touch->position;
    touch->position = position;
    if (fingerId == kPrimaryFinger) mousePosition_ = position;
    Lift(*touch, TouchPhase::Ended);
    return true;
}

bool InputState::CancelPointer(int fingerId) {
    Touch* touch = HeldTouch(fingerId);
    if (!touch) return false;
    Lift(*touch, TouchPhase::Canceled);
    return true;
}

bool InputState::PressKey(KeyCode code) {
    // IsKey goes first because it guards the array index. A key released this frame may be pressed
    // again at once, leaving both down and up set.
    if (!IsKey(code) || keys_[IndexOf(code)].held) return false;
    Button& key = keys_[IndexOf(code)];
    key.held = key.down = true;
    return true;
}

bool InputState::ReleaseKey(KeyCode code) {
    if (!IsKey(code) || !keys_[IndexOf(code)].held) return false;
    Button& key = keys_[IndexOf(code)];
    key.held = false;
    key.up = true;
    return true;
}

bool InputState::PointerChangedThisFrame(int fingerId) const {
    const Touch* touch = FindTouch(fingerId);
    return touch && touch->phase != TouchPhase::Stationary;
}

bool InputState::KeyChangedThisFrame(KeyCode code) const {
    const Button& button = key(code);
    return button.down || button.up;
}

const Touch* InputState::FindTouch(int fingerId) const {
    return FindIn(touches_, fingerId);
}

const InputState::Button& InputState::key(KeyCode code) const {
    // Static, because the function returns a reference that must outlive the call.
    static const Button kReleased;
    return IsKey(code) ? keys_[IndexOf(code)] : kReleased;
}

Touch* InputState::HeldTouch(int fingerId) {
    Touch* touch = FindIn(touches_, fingerId);
    return touch && IsHeld(touch->phase) ? touch : nullptr;
}

void InputState::Lift(Touch& touch, TouchPhase phase) {
    // The touch stays in the list so that readers can see its last phase this frame.
    touch.phase = phase;
    if (touch.fingerId != kPrimaryFinger) return;
    primaryButton_.held = false;
    primaryButton_.up = true;
}

bool InputState::IsKey(KeyCode code) {
    // A negative value turns into a huge size_t, so this one comparison rejects both ends.
    return code != KeyCode::None && IndexOf(code) < static_cast<size_t>(KeyCode::Count);
}
