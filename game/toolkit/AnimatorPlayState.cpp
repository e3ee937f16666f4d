// AnimatorPlayState: the trigger and the one-time completion.
#include "game/toolkit/AnimatorPlayState.h"

#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

// Passes the trigger to the Animator in Play and takes the end back as a named animation event,
// which OnAnimationEvent turns into a call to Completed.
LOODASH_REGISTER_COMPONENT(AnimatorPlayState);

void AnimatorPlayState::Visit(FieldVisitor& v) {
    v("trigger", trigger);
    v("_anim", _anim);
}

Animator* AnimatorPlayState::anim() {
    if (!_anim) _anim = GetComponent<Animator>();
    return _anim.get();
}

void AnimatorPlayState::Play() {
    if (Animator* animator = anim())
        animator->SetTrigger(trigger);
    else
        Debug::LogError("AnimatorPlayState on '" + name() + "' has no Animator to play");
}

void AnimatorPlayState::Completed() {
    if (completed_) return;
    // Set before the actions run, so an action that calls Completed again returns at once instead
    // of running the list a second time.
    completed_ = true;
    onCompleted.Invoke();
    Object::Destroy(this);
}

void AnimatorPlayState::Destroy(GameObject* object) {
    Object::Destroy(object);
}

bool AnimatorPlayState::OnAnimationEvent(const std::string& function) {
    if (function != "Completed") return false;
    Completed();
    return true;
}
