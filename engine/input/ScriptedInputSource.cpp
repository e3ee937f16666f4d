// ScriptedInputSource: queueing, and spreading queued events over frames.
#include "engine/input/ScriptedInputSource.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Debug.h"

namespace {
// Plays queued events into the frame's state. The pointer and key calls check their arguments and
// append to queue_, while wheel turns merge into scroll_. Poll applies the wheel first, then walks
// the queue once: each event is applied, kept for a later frame or dropped with an error.
std::string Format(Vector2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", p.x, p.y);
    return text;
}
}  // namespace

void ScriptedInputSource::PointerDown(Vector2 position, int fingerId) {
    QueuePointer(Kind::PointerDown, fingerId, position);
}
void ScriptedInputSource::PointerMove(Vector2 position, int fingerId) {
    QueuePointer(Kind::PointerMove, fingerId, position);
}
void ScriptedInputSource::PointerUp(Vector2 position, int fingerId) {
    QueuePointer(Kind::PointerUp, fingerId, position);
}
void ScriptedInputSource::PointerCancel(int fingerId) {
    // A cancel has no position of its own; the zero is a filler that Describe leaves out.
    QueuePointer(Kind::PointerCancel, fingerId, Vector2::zero());
}
void ScriptedInputSource::KeyDown(KeyCode key) {
    QueueKey(Kind::KeyDown, key);
}
void ScriptedInputSource::KeyUp(KeyCode key) {
    QueueKey(Kind::KeyUp, key);
}

void ScriptedInputSource::Scroll(Vector2 notches, std::optional<Vector2> mousePosition) {
    if (!scroll_) scroll_ = WheelTurn{};
    scroll_->notches += notches;
    // The latest given position wins, and a call without one keeps it: (0, 1) at a point followed
    // by (0, 2) without one scrolls 3 notches at that point.
    if (mousePosition) scroll_->mousePosition = mousePosition;
}

void ScriptedInputSource::Poll(InputState& next) {
    if (scroll_) {
        // With the button held, this move would drag the finger. Presses still in the queue do not
        // count here, as the wheel is handled before them.
        if (scroll_->mousePosition && !next.primaryButton().held)
            next.MovePointer(InputState::kPrimaryFinger, *scroll_->mousePosition);
        next.Scroll(scroll_->notches);
        scroll_.reset();
    }
    std::vector<Event> waiting;
    for (const Event& event : queue_) {
        // With finger 0 down, finger 1 down and finger 0 up queued, both presses apply now and
        // only the release is kept. A dropped event does not hold back those behind it.
        if (MustWait(event, next, waiting)) {
            waiting.push_back(event);
        } else if (!Apply(event, next)) {
            Debug::LogError("ScriptedInputSource: " + event.Describe() +
                            " dropped: " + WhyRefused(event.kind));
        }
    }
    // Kept events stay in order, and later calls append behind them.
    queue_ = std::move(waiting);
}

void ScriptedInputSource::QueuePointer(Kind kind, int fingerId, Vector2 position) {
    Event event{kind, fingerId, position};
    // Refused here, at the call, so a negative id never reaches Poll.
    if (fingerId < 0) {
        Debug::LogError("ScriptedInputSource: " + event.Describe() +
                        " refused: finger ids start at 0");
        return;
    }
    queue_.push_back(event);
}

void ScriptedInputSource::QueueKey(Kind kind, KeyCode key) {
    Event event{kind, 0, Vector2::zero(), key};
    if (!InputState::IsKey(key)) {
        Debug::LogError("ScriptedInputSource: " + event.Describe() + " refused: not a key");
        return;
    }
    queue_.push_back(event);
}

// Keeps each finger's and key's events in order, one change per frame.
bool ScriptedInputSource::MustWait(const Event& event, const InputState& next,
                                   const std::vector<Event>& waiting) {
    // An event behind a waiting one of the same finger or key waits as well, so it cannot overtake
    // it.
    if (std::any_of(waiting.begin(), waiting.end(),
                    [&event](const Event& w) { return w.SameSubject(event); }))
        return true;
    return event.isKey() ? next.KeyChangedThisFrame(event.key)
                         : next.PointerChangedThisFrame(event.fingerId);
}

bool ScriptedInputSource::Apply(const Event& event, InputState& next) {
    switch (event.kind) {
        case Kind::PointerDown:
            return next.PressPointer(event.fingerId, event.position);
        case Kind::PointerMove:
            return next.MovePointer(event.fingerId, event.position);
        case Kind::PointerUp:
            return next.ReleasePointer(event.fingerId, event.position);
        case Kind::PointerCancel:
            return next.CancelPointer(event.fingerId);
        case Kind::KeyDown:
            return next.PressKey(event.key);
        case Kind::KeyUp:
            return next.ReleaseKey(event.key);
    }
    return false;
}

const char* ScriptedInputSource::WhyRefused(Kind kind) {
    switch (kind) {
        // The kind alone is enough to name the reason: negative ids never enter the queue and a
        // press after a lift in the same frame waits, so a refused press means a held finger.
        case Kind::PointerDown:
            return "the finger is already down";
        case Kind::KeyDown:
            return "the key is already held";
        case Kind::KeyUp:
            return "the key is not held";
        default:
            return "the finger is not down";
    }
}

bool ScriptedInputSource::Event::SameSubject(const Event& other) const {
    // Key events carry finger id 0, so without this test they would match those of the primary
    // finger.
    if (isKey() != other.isKey()) return false;
    return isKey() ? key == other.key : fingerId == other.fingerId;
}

std::string ScriptedInputSource::Event::Describe() const {
    // Indexed by Kind, so the names must follow the enum's order.
    static constexpr const char* kNames[] = {"pointer down",   "pointer move", "pointer up",
                                             "pointer cancel", "key down",     "key up"};
    std::string text = kNames[static_cast<int>(kind)];
    if (isKey()) return text + " of " + KeyCodeName(key);
    text += " of finger " + std::to_string(fingerId);
    return kind == Kind::PointerCancel ? text : text + " at " + Format(position);
}
