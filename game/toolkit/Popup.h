// Popup: a panel that animates in and out through the "show" bool of the Animator on its
// object. show activates the panel first; hide only starts the hide animation, whose end is
// expected to send the animation event "fullyHide" (deactivate) or "DestroyMe" (destroy).
// Each step runs its action lists around it.
#pragma once

#include <string>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ActionList.h"

class Popup : public Behaviour, public AnimationEventReceiver {
    LOODASH_COMPONENT("Popup")

public:
    struct Event {
        ActionList<> onPotentialShow;
        ActionList<> onShow;
        ActionList<> onPotentialHide;
        ActionList<> onHide;
    };

    void show();
    void hide();
    void fullyHide();
    void DestroyMe();

    // The object's Animator, looked up on first use when not set; null when there is none.
    Animator* anim();

    void Visit(FieldVisitor& v) override { v("_anim", _anim); }
    bool OnAnimationEvent(const std::string& function) override;

    Event popupEvent;

private:
    void SetShown(bool shown);

    Ref<Animator> _anim;
};
