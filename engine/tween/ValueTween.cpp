// Interpolating the supported value types; the template is built once per type here.
#include "engine/tween/ValueTween.h"

namespace {
// Supplies the start, end and in-between values of a getter and setter tween. The overloads of Add
// and LerpUnclamped let one template body serve all four types. TweenCore calls CaptureStart once
// before the first ApplyProgress; From() may fix both ends earlier, and startKnown_ then stops
// CaptureStart from reading them again.
float Add(float a, float b) {
    return a + b;
}
Vector2 Add(Vector2 a, Vector2 b) {
    return a + b;
}
Vector3 Add(Vector3 a, Vector3 b) {
    return a + b;
}
// Adds alpha like the other channels and does not clamp: 0.8 plus 0.5 gives 1.3.
Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// Unclamped, so Back eases overshoot the end value.
float LerpUnclamped(float a, float b, float t) {
    // From 2 to 10, a progress of 1.1 gives 10.8.
    return a + (b - a) * t;
}
Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
Color LerpUnclamped(Color a, Color b, float t) {
    return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
            LerpUnclamped(a.a, b.a, t)};
}
}  // namespace

template <TweenValue T>
ValueTween<T>::ValueTween(Getter getter, Setter setter, T end, float duration, const Object* target)
    : TweenCore(target, duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      end_(end) {}

template <TweenValue T>
void ValueTween<T>::CaptureStart() {
    // After From() the ends are already swapped and any offset added; going on would overwrite the
    // start with the value just set.
    if (startKnown_) return;
    start_ = getter_();
    if (relative()) end_ = Add(start_, end_);
}

template <TweenValue T>
void ValueTween<T>::ApplyProgress(float eased) {
    // The ends skip the formula, since a + (b - a) can differ from b by a rounding error.
    if (eased == 1.0f)
        setter_(end_);
    else if (eased == 0.0f)
        setter_(start_);
    else
        setter_(LerpUnclamped(start_, end_, eased));
}

template <TweenValue T>
void ValueTween<T>::ReverseFromCurrent() {
    const T current = getter_();
    // With a current value of 10 and a relative end of 3, the tween runs from 13 back to 10. The
    // offset is resolved here, so SetRelative has to be called before From.
    start_ = relative() ? Add(current, end_) : end_;
    end_ = current;
    startKnown_ = true;
    setter_(start_);
}

// The member bodies are visible only in this file, so each supported type must be instantiated
// here for Tweens::To to link.
template class ValueTween<float>;
template class ValueTween<Vector2>;
template class ValueTween<Vector3>;
template class ValueTween<Color>;
