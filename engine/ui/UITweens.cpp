// The UI tween shortcuts on top of the generic value tween.
#include "engine/ui/UITweens.h"

#include "engine/base/Debug.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Tweens {
// Both shortcuts wrap a getter and a setter in a value tween. The lambdas hold a raw pointer, so
// the object is also passed as the last argument to tie the tween to its lifetime.
Tween DOFade(Graphic* graphic, float alpha, float duration) {
    if (!graphic) {
        Debug::LogError("Tweens::DOFade: the graphic is null");
        return {};
    }
    return To<float>([graphic] { return graphic->color().a; },
                     [graphic](float a) { graphic->SetAlpha(a); }, alpha, duration, graphic);
}

Tween DOFillAmount(Image* image, float fillAmount, float duration) {
    if (!image) {
        Debug::LogError("Tweens::DOFillAmount: the image is null");
        return {};
    }
    // The setter clamps each step, so a target of 1.5 shows as full once the value passes 1.
    return To<float>([image] { return image->fillAmount(); },
                     [image](float f) { image->SetFillAmount(f); }, fillAmount, duration, image);
}
}  // namespace Tweens
