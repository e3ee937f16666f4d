// The tween starters: the generic one and the transform shortcuts (see Tweens.h).
#include "engine/tween/Tweens.h"

#include <memory>
#include <string>

#include "engine/base/Debug.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

// Checks the input, builds a tween and hands it to TweenManager::Add, which returns the handle.
// The transform shortcuts wrap a property in a getter and a setter and go through TransformTween
// to To; DOPath creates a PathTween directly. The transform is also passed as the tween's target,
// which ties the raw pointer held by the lambdas to its life token. The std::type_identity_t
// parameters keep T from being deduced from the functions, so it comes from `end` and callers can
// pass plain lambdas.
template <TweenValue T>
Tween Tweens::To(std::type_identity_t<std::function<T()>> getter,
                 std::type_identity_t<std::function<void(T)>> setter, T end, float duration,
                 const Object* target) {
    // An empty std::function throws when called, which would show up only once the tween starts;
    // here the error appears at the call that caused it.
    if (!getter || !setter) {
        Debug::LogError("Tweens::To needs both a getter and a setter");
        return {};
    }
    return TweenManager::Add(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter),
                                                             end, duration, target));
}

// The template body is in this file, so other files can link only against the types listed here. A
// new type also needs its instantiation in ValueTween.cpp, with Add and LerpUnclamped for it.
template Tween Tweens::To<float>(std::function<float()>, std::function<void(float)>, float, float,
                                 const Object*);
template Tween Tweens::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2,
                                   float, const Object*);
template Tween Tweens::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3,
                                   float, const Object*);
template Tween Tweens::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float,
                                 const Object*);

namespace {
bool CheckTransform(const Transform* transform, const char* shortcut) {
    if (transform) return true;
    Debug::LogError(std::string("Tweens::") + shortcut + " needs a transform, got none");
    return false;
}

template <TweenValue T>
Tween TransformTween(Transform* transform, const char* shortcut, std::function<T()> getter,
                     std::function<void(T)> setter, T end, float duration) {
    // The lambdas may already hold a null pointer at this point, but they have not been called,
    // and returning here means they never are.
    if (!CheckTransform(transform, shortcut)) return {};
    return Tweens::To<T>(std::move(getter), std::move(setter), end, duration, transform);
}

// One axis of the local position; the other axes stay free for other tweens.
Tween LocalAxisTween(Transform* t, const char* shortcut, float Vector3::*axis, float value,
                     float duration) {
    return TransformTween<float>(
        t, shortcut, [t, axis] { return t->localPosition().*axis; },
        [t, axis](float v) {
            // The position is read afresh on each step. An X and a Y tween can therefore run
            // together; with a stored position, each would write back an old value of the other's
            // axis.
            Vector3 p = t->localPosition();
            p.*axis = v;
            t->SetLocalPosition(p);
        },
        value, duration);
}
}  // namespace

// Writes all three axes. If a DOMoveX runs on the same transform, the one started later is stepped
// later and decides x.
Tween Tweens::DOMove(Transform* t, Vector3 end, float duration) {
    return TransformTween<Vector3>(
        t, "DOMove", [t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, end,
        duration);
}

Tween Tweens::DOMoveX(Transform* t, float x, float duration) {
    return TransformTween<float>(
        t, "DOMoveX", [t] { return t->position().x; },
        [t](float v) {
            // As in LocalAxisTween, y and z are taken from the current position, here in world
            // space.
            Vector3 p = t->position();
            p.x = v;
            t->SetPosition(p);
        },
        x, duration);
}

Tween Tweens::DOLocalMove(Transform* t, Vector3 end, float duration) {
    return TransformTween<Vector3>(
        t, "DOLocalMove", [t] { return t->localPosition(); },
        [t](Vector3 p) { t->SetLocalPosition(p); }, end, duration);
}

Tween Tweens::DOLocalMoveX(Transform* t, float x, float duration) {
    return LocalAxisTween(t, "DOLocalMoveX", &Vector3::x, x, duration);
}

Tween Tweens::DOLocalMoveY(Transform* t, float y, float duration) {
    return LocalAxisTween(t, "DOLocalMoveY", &Vector3::y, y, duration);
}

// Each axis runs from its own starting scale, so the proportions may change on the way.
Tween Tweens::DOScale(Transform* t, Vector3 end, float duration) {
    return TransformTween<Vector3>(
        t, "DOScale", [t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, end,
        duration);
}

// From a scale of (1, 2, 1) to a uniform 3, eased progress 0.5 gives (2, 2.5, 2).
Tween Tweens::DOScale(Transform* t, float uniform, float duration) {
    return DOScale(t, Vector3(uniform, uniform, uniform), duration);
}

// The angle is tweened as a plain number: from a reading of 350 to an end of 10 the transform
// turns back by 340 degrees, not forward by 20. Adding to the angle as read, or SetRelative, gives
// a turn of a chosen size.
Tween Tweens::DORotateZ(Transform* t, float zDegrees, float duration) {
    return TransformTween<float>(
        t, "DORotateZ", [t] { return t->eulerAngles().z; },
        [t](float z) {
            Vector3 euler = t->eulerAngles();
            euler.z = z;
            t->SetEulerAngles(euler);
        },
        zDegrees, duration);
}

Tween Tweens::DOPath(Transform* t, std::vector<Vector3> waypoints, float duration,
                     PathType /*only linear paths exist so far*/, PathMode mode, int resolution) {
    // Must come first, because the messages below read the transform's name.
    if (!CheckTransform(t, "DOPath")) return {};
    if (waypoints.empty()) {
        Debug::LogError("Tweens::DOPath on '" + t->name() + "' needs at least one waypoint");
        return {};
    }
    // Only logged, and the path still starts: straight segments are not sampled, so the number has
    // no effect on the motion.
    if (resolution < 1)
        Debug::LogError("Tweens::DOPath on '" + t->name() + "': resolution must be >= 1, got " +
                        std::to_string(resolution));
    // A path is not a ValueTween, so it skips To. The waypoints are moved in as given; the start
    // position, relative offsets and flat z are worked out when the tween starts.
    return TweenManager::Add(std::make_shared<PathTween>(t, std::move(waypoints), duration, mode));
}
