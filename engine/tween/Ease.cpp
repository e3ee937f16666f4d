// The easing formulas (see Ease.h).
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/base/Mathf.h"

namespace {
constexpr float kBackOvershoot = 1.70158f;
// One more than the overshoot, so that the cubic minus the square term is exactly 1 at t = 1.
constexpr float kBackCubic = kBackOvershoot + 1.0f;
// The in-out curve scales the overshoot so each half overshoots like the plain curves.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

// The halves meet at 0.5: there u is 1 in the first, giving (c + 1 - c) / 2, and -1 in the second,
// giving (-1 + 2) / 2.
float InOutBack(float t) {
    const float c = kBackInOutOvershoot;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((c + 1.0f) * u - c) / 2.0f;
    }
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
}
}  // namespace

// t is not clamped, so values outside 0 to 1 follow the formula onwards. The Back curves leave the
// 0 to 1 range even for t inside it.
float Easing::Evaluate(Ease ease, float t) {
    const float halfPi = Mathf::PI / 2.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InSine:
            return 1.0f - std::cos(t * halfPi);
        case Ease::OutSine:
            return std::sin(t * halfPi);
        case Ease::InOutSine:
            return -(std::cos(Mathf::PI * t) - 1.0f) / 2.0f;
        case Ease::InBack:
            return kBackCubic * t * t * t - kBackOvershoot * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0, which plays InBack reversed and ends at exactly 1.
            const float u = t - 1.0f;
            return 1.0f + kBackCubic * u * u * u + kBackOvershoot * u * u;
        }
        case Ease::InOutBack:
            return InOutBack(t);
    }
    // Reached only by a value that no case handles, which then eases linearly.
    return t;
}
