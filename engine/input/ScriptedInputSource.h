// ScriptedInputSource: input fed by code, for tests and the automation driver. Events are
// queued between frames and take effect in the next frame's input poll.
// Each finger and each key changes at most once per frame, so events queued together play
// out over consecutive frames in their order: a press, a move and a release queued before
// one frame give a Began frame, a Moved frame and an Ended frame. Events of different
// fingers and keys do not wait for each other. A move of the primary pointer while it is up
// only moves the mouse position, and such moves coalesce. Wheel turns queued before a frame
// add up in it; with a position, the mouse first moves there unless the pointer is down.
// An event that does not fit the state when its turn comes (a release of a finger that is
// not down) is logged as an error and dropped.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"

class ScriptedInputSource final : public InputSource {
public:
    // Screen pixels, origin bottom left. Finger 0 is the primary pointer (mouse button 0).
    void PointerDown(Vector2 position, int fingerId = InputState::kPrimaryFinger);
    void PointerMove(Vector2 position, int fingerId = InputState::kPrimaryFinger);
    void PointerUp(Vector2 position, int fingerId = InputState::kPrimaryFinger);
    void PointerCancel(int fingerId = InputState::kPrimaryFinger);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void Scroll(Vector2 notches, std::optional<Vector2> mousePosition = std::nullopt);

    // Events not delivered yet; zero once the script has played out.
    size_t pendingCount() const { return queue_.size() + (scroll_ ? 1 : 0); }

    void Poll(InputState& next) override;

private:
    enum class Kind { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp };
    struct Event {
        Kind kind;
        int fingerId = 0;
        Vector2 position;
        KeyCode key = KeyCode::None;

        bool isKey() const { return kind == Kind::KeyDown || kind == Kind::KeyUp; }
        bool SameSubject(const Event& other) const;
        std::string Describe() const;
    };

    void QueuePointer(Kind kind, int fingerId, Vector2 position);
    void QueueKey(Kind kind, KeyCode key);
    static bool MustWait(const Event& event, const InputState& next,
                         const std::vector<Event>& waiting);
    static bool Apply(const Event& event, InputState& next);
    static const char* WhyRefused(Kind kind);

    struct WheelTurn {
        Vector2 notches;
        std::optional<Vector2> mousePosition;
    };

    std::vector<Event> queue_;
    std::optional<WheelTurn> scroll_;
};
