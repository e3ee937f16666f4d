// Ease: the easing curves a tween can follow. Each maps linear progress t in [0, 1] to eased
// progress; 0 maps to 0 and 1 to 1, and the Back curves overshoot in between (standard
// overshoot 1.70158).
#pragma once

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};

namespace Easing {
// Eased progress for linear progress `t` (not clamped: callers pass t in [0, 1]).
float Evaluate(Ease ease, float t);
}  // namespace Easing
