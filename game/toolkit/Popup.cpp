// Popup: show and hide steps and the animation's end events.
#include "game/toolkit/Popup.h"

#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

// show and hide both set the Animator's bool through SetShown, with one action list run before and
// one after. The animation's events come back through OnAnimationEvent, which deactivates or
// destroys the object.
LOODASH_REGISTER_COMPONENT(Popup);

Animator* Popup::anim() {
    if (!_anim) _anim = GetComponent<Animator>();
    return _anim.get();
}

void Popup::SetShown(bool shown) {
    if (Animator* animator = anim())
        animator->SetBool("show", shown);
    else
        Debug::LogError("Popup '" + name() + "' has no Animator to play");
}

void Popup::show() {
    popupEvent.onPotentialShow.Invoke();
    gameObject()->SetActive(true);
    SetShown(true);
    popupEvent.onShow.Invoke();
}

void Popup::hide() {
    popupEvent.onPotentialHide.Invoke();
    // The object stays active so the animation can play; onHide therefore runs as hiding starts,
    // not when it ends.
    SetShown(false);
    popupEvent.onHide.Invoke();
}

void Popup::fullyHide() {
    gameObject()->SetActive(false);
}

void Popup::DestroyMe() {
    Object::Destroy(gameObject());
}

bool Popup::OnAnimationEvent(const std::string& function) {
    if (function == "fullyHide") {
        fullyHide();
    } else if (function == "DestroyMe") {
        DestroyMe();
    } else {
        // False tells the caller that the name was not handled here.
        return false;
    }
    return true;
}
