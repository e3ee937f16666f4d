// EndPoint: the hint's scale tweens; a request in the current direction is ignored.
#include "game/rope/EndPoint.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

// Shows and hides a hint by scaling it between zero and one, with `showHint` holding the last
// direction asked for, so that repeated calls during a drag don't restart the tween.
LOODASH_REGISTER_COMPONENT(EndPoint);

void EndPoint::Visit(FieldVisitor& v) {
    v("hintObj", hintObj);
    v.state("showHint", showHint);
}

void EndPoint::Start() {
    // Starts at zero to match `showHint` being false, so the first ShowHint grows it from nothing.
    if (hintObj) hintObj->SetLocalScale(Vector3::zero());
}

void EndPoint::ShowHint() {
    if (showHint) return;
    showHint = true;
    TweenHint(0.0f, 1.0f);
}

void EndPoint::HideHint() {
    if (!showHint) return;
    showHint = false;
    TweenHint(1.0f, 0.0f);
}

void EndPoint::TweenHint(float from, float to) {
    if (!hintObj) return;
    // An opposite tween may still be running, and two would write the same scale.
    TweenManager::KillTweensOf(hintObj.get());
    hintObj->SetLocalScale(Vector3(from, from, from));
    Tweens::DOScale(hintObj.get(), to, kHintSeconds).SetEase(Ease::OutBack);
}
