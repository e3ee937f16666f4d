// Tweens: the calls that start tweens. `To` drives any float, Vector2, Vector3 or Color
// through a getter and a setter, bound to a target object; the shortcuts below build on it for
// transforms, and other modules add theirs the same way (an image's alpha, a fill amount, a
// camera's size):
//     Tween DOFade(Image* image, float alpha, float duration) {
//         return Tweens::To([image] { return image->color().a; },
//                           [image](float a) { image->SetAlpha(a); }, alpha, duration, image);
//     }
// Every tween starts now, reads its start value when its delay ends and dies with its target.
// Bad input (a null transform, no waypoints) logs an error and returns an empty handle.
#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "engine/base/Vector3.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"

class Object;
class Transform;

namespace Tweens {
// `target` (may be null: then the tween lives until it ends) decides the tween's life.
template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, T end, float duration,
         const Object* target);

// World position.
Tween DOMove(Transform* transform, Vector3 end, float duration);
Tween DOMoveX(Transform* transform, float x, float duration);
Tween DOLocalMove(Transform* transform, Vector3 end, float duration);
Tween DOLocalMoveX(Transform* transform, float x, float duration);
Tween DOLocalMoveY(Transform* transform, float y, float duration);
// Local scale.
Tween DOScale(Transform* transform, Vector3 end, float duration);
Tween DOScale(Transform* transform, float uniform, float duration);
// World rotation about z, in degrees: turns by (end − the start angle as read), no shortcut.
Tween DORotateZ(Transform* transform, float zDegrees, float duration);
// Through `waypoints` from the current world position at constant speed. `resolution` is the
// sampling of curved path types; linear segments are exact and need none.
Tween DOPath(Transform* transform, std::vector<Vector3> waypoints, float duration,
             PathType type = PathType::Linear, PathMode mode = PathMode::Full3D,
             int resolution = 10);
}  // namespace Tweens
