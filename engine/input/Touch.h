// Touch: one finger on the screen during one frame, as Input reports it. Positions are
// screen pixels with the origin at the bottom left and y up.
#pragma once

#include "engine/base/Vector2.h"

enum class TouchPhase {
    Began,       // the finger went down this frame
    Moved,       // it moved this frame
    Stationary,  // it is down and did not move this frame
    Ended,       // it was lifted this frame; the touch is gone the frame after
    Canceled,    // the platform took it away (focus lost); gone the frame after
};

// A default Touch stands for no finger.
struct Touch {
    int fingerId = -1;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame; zero in the Began frame
    TouchPhase phase = TouchPhase::Canceled;
    int tapCount = 0;  // 1 for every press: multi-tap counting is not modelled
};
