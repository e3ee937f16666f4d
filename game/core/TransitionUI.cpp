// TransitionUI: linear alpha tweens of the fade image.
#include "game/core/TransitionUI.h"

#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITweens.h"

// Fades one image with alpha tweens and keeps the latest fade-in action in evt, where EndFadeIn
// can run it until FadeOut clears it.
LOODASH_REGISTER_COMPONENT(TransitionUI);

void TransitionUI::FadeIn(ActionList<> action) {
    evt = action;
    if (!fadeImg) {
        Debug::LogError("TransitionUI '" + name() + "' has no fadeImg; the action runs at once");
        action.Invoke();
        return;
    }
    fadeImg->SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The callback captures its own copy of the action, so clearing evt in FadeOut does not take
    // it away.
    Tweens::DOFade(fadeImg.get(), 1.0f, kFadeSeconds).SetEase(Ease::Linear).OnComplete([action] {
        action.Invoke();
    });
}

void TransitionUI::FadeOut() {
    evt.reset();
    if (fadeImg) Tweens::DOFade(fadeImg.get(), 0.0f, kFadeSeconds).SetEase(Ease::Linear);
}

void TransitionUI::EndFadeIn() {
    if (evt) evt->Invoke();
}
