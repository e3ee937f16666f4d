// InputSource: where a frame's input comes from (the SDL window, or a script in tests and
// the automation driver). Input polls the source once per frame, in the frame loop's input
// phase, handing it the new frame's state to fill.
#pragma once

#include "engine/input/InputState.h"

class InputSource {
public:
    virtual ~InputSource() = default;
    // Applies what happened since the last poll to `next`, which Input has already advanced
    // from the previous frame (see InputState::Advance).
    virtual void Poll(InputState& next) = 0;
};
