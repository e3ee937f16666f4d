// UI tween shortcuts: fade a graphic's alpha, fill an image. They build on Tweens::To, so
// they take the usual options (ease, delay, loops, callbacks) and die with their graphic.
// A null graphic logs an error and returns an empty handle.
#pragma once

#include "engine/tween/Tween.h"

class Graphic;
class Image;

namespace Tweens {
Tween DOFade(Graphic* graphic, float alpha, float duration);
Tween DOFillAmount(Image* image, float fillAmount, float duration);
}  // namespace Tweens
