// SdlInputSource: the window's input. Each frame it drains SDL's event queue: the primary
// mouse button becomes the primary finger (mouse button 0 and touch 0, as a phone reports
// a finger; SDL turns real touches into mouse events too), Escape and the Android back
// key become KeyCode::Escape, the wheel becomes the frame's scroll (not observed: a
// recording holds presses and keys only), and window events raise quit and the
// application pause.
// Positions arrive in logical screen pixels (the renderer's logical size) and are flipped
// so that y points up. An optional observer sees every applied event (input recording).
#pragma once

#include <functional>

#include "engine/input/InputSource.h"

class SdlInputSource final : public InputSource {
public:
    enum class EventKind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
    using Observer = std::function<void(EventKind, Vector2 screenPosition)>;

    explicit SdlInputSource(int logicalHeight) : logicalHeight_(logicalHeight) {}
    void SetObserver(Observer observer) { observer_ = std::move(observer); }
    void Poll(InputState& next) override;

private:
    Vector2 ToScreen(int x, int y) const;
    void Notify(EventKind kind, Vector2 at) const {
        if (observer_) observer_(kind, at);
    }

    int logicalHeight_;
    Observer observer_;
};
