// SdlInputSource: the window's input. Each frame it drains SDL's event queue: the primary
// mouse button becomes the primary finger (mouse button 0 and touch 0, as a phone reports
// a finger; SDL turns real touches into mouse events too), Escape and the Android back
// key become KeyCode::Escape, the wheel becomes the frame's scroll (not observed: a
// recording holds presses and keys only), and window events raise quit and the
// application pause.
// Positions arrive in logical screen pixels (the renderer's logical size) and are flipped
// so that y points up. The primary button changes at most once a frame, so a click quicker
// than a frame still gives a press frame and a release frame. The mouse wheel turns in notches
// (Input::mouseScrollDelta). F11 and Alt+Enter belong to the window, not the game: they go to the
// fullscreen toggle. An optional observer sees every applied event (input recording).
#pragma once

#include <functional>
#include <optional>

#include "engine/input/InputSource.h"

class SdlInputSource final : public InputSource {
public:
    enum class EventKind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Scroll };
    struct Event {
        EventKind kind;
        Vector2 position;  // logical screen pixels, y up
        Vector2 scroll;    // notches, for Scroll
    };
    using Observer = std::function<void(const Event&)>;

    explicit SdlInputSource(int logicalHeight) : logicalHeight_(logicalHeight) {}
    void SetObserver(Observer observer) { observer_ = std::move(observer); }
    void SetFullscreenToggle(std::function<void()> toggle) {
        toggleFullscreen_ = std::move(toggle);
    }
    void Poll(InputState& next) override;

private:
    Vector2 ToScreen(int x, int y) const;
    void Notify(EventKind kind, Vector2 at, Vector2 scroll = Vector2::zero()) const {
        if (observer_) observer_({kind, at, scroll});
    }
    struct HeldButton {
        bool down;
        Vector2 at;
    };
    // False when the button event must wait for the next frame (it is held, with the rest).
    bool ApplyButton(InputState& next, bool down, Vector2 at);
    // True when the key belongs to the window (and was handled).
    bool WindowKey(int sdlKey, unsigned modifiers, bool down, bool repeat) const;

    int logicalHeight_;
    Observer observer_;
    std::function<void()> toggleFullscreen_;
    std::optional<HeldButton> heldButton_;
};
