// SdlInputSource: the window's input. Each frame it drains SDL's event queue: the primary
// mouse button becomes the primary finger (mouse button 0 and touch 0, as a phone reports
// a finger; SDL turns the first real touch into mouse events too), further touches become
// fingers 1, 2, ... for as long as they are held, Escape and the Android back key become
// KeyCode::Escape, the wheel becomes the frame's scroll (not observed: a recording holds
// presses and keys only), and window events raise quit and the application pause.
// Positions arrive in logical screen pixels (the renderer's logical size) and are flipped
// so that y points up. An optional observer sees every applied event (input recording).
#pragma once

#include <SDL_events.h>

#include <functional>
#include <map>

#include "engine/input/InputSource.h"

class SdlInputSource final : public InputSource {
public:
    enum class EventKind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
    using Observer = std::function<void(EventKind, Vector2 screenPosition)>;

    SdlInputSource(int logicalWidth, int logicalHeight)
        : logicalWidth_(logicalWidth), logicalHeight_(logicalHeight) {}
    void SetObserver(Observer observer) { observer_ = std::move(observer); }
    void Poll(InputState& next) override;

private:
    Vector2 ToScreen(int x, int y) const;
    // Touch positions are fractions of the logical screen.
    Vector2 TouchToScreen(float x, float y) const;
    // The lowest finger number above the primary one that no held touch has.
    int FreeFingerNumber() const;
    void ApplyTouch(const SDL_TouchFingerEvent& touch, InputState& next);
    void Notify(EventKind kind, Vector2 at) const {
        if (observer_) observer_(kind, at);
    }

    int logicalWidth_;
    int logicalHeight_;
    Observer observer_;
    // SDL's finger ids → the engine's finger numbers; the touch that drives the mouse is absent.
    std::map<SDL_FingerID, int> fingers_;
    SDL_FingerID mouseFinger_ = -1;
    bool mouseFingerHeld_ = false;
};
