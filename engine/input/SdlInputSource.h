// SdlInputSource: the window's input. Each frame it drains SDL's event queue: the primary
// mouse button becomes the primary finger (mouse button 0 and touch 0, as a phone reports
// a finger; SDL turns the first real touch into mouse events too), further touches become
// fingers 1, 2, ... for as long as they are held, Escape and the Android back key become
// KeyCode::Escape, the wheel becomes the frame's scroll, and window events raise quit and
// the application pause.
// Positions arrive in logical screen pixels (the renderer's logical size) and are flipped
// so that y points up. The primary button changes at most once a frame, so a click quicker
// than a frame still gives a press frame and a release frame. The mouse wheel turns in notches
// (Input::mouseScrollDelta). F11 and Alt+Enter belong to the window, not the game: they go to the
// fullscreen toggle. An optional observer sees every applied event (input recording).
#pragma once

#include <SDL_events.h>

#include <functional>
#include <map>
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

    SdlInputSource(int logicalWidth, int logicalHeight)
        : logicalWidth_(logicalWidth), logicalHeight_(logicalHeight) {}
    void SetObserver(Observer observer) { observer_ = std::move(observer); }
    void SetFullscreenToggle(std::function<void()> toggle) {
        toggleFullscreen_ = std::move(toggle);
    }
    void Poll(InputState& next) override;

private:
    Vector2 ToScreen(int x, int y) const;
    // Touch positions are fractions of the logical screen.
    Vector2 TouchToScreen(float x, float y) const;
    // The lowest finger number above the primary one that no held touch has.
    int FreeFingerNumber() const;
    void ApplyTouch(const SDL_TouchFingerEvent& touch, InputState& next);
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

    int logicalWidth_;
    int logicalHeight_;
    Observer observer_;
    // SDL's finger ids → the engine's finger numbers; the touch that drives the mouse is absent.
    std::map<SDL_FingerID, int> fingers_;
    SDL_FingerID mouseFinger_ = -1;
    bool mouseFingerHeld_ = false;
    std::function<void()> toggleFullscreen_;
    std::optional<HeldButton> heldButton_;
};
