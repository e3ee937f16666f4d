// ValueTween<T>: a tween that drives one value (float, Vector2, Vector3 or Color) through a
// setter, from the value a getter reads when the tween starts (after its delay) to an end
// value. It is the core every shortcut builds on: transform moves and scales here, image
// fades, fill amounts and camera sizes in their own modules.
#pragma once

#include <concepts>
#include <functional>

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/tween/TweenCore.h"

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Color>;

template <TweenValue T>
class ValueTween : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter getter, Setter setter, T end, float duration, const Object* target);

protected:
    void CaptureStart() override;
    void ApplyProgress(float eased) override;
    void ReverseFromCurrent() override;

private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
    bool startKnown_ = false;  // From() fixed the start already
};
