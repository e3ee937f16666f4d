// AnimatorPlayState: fires one trigger of the Animator on its object (Play) and reports the
// triggered animation's end once: the animation event "Completed" runs `onCompleted`, then
// the component removes itself (its object stays). Nothing happens on its own at start.
#pragma once

#include <string>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ActionList.h"

class GameObject;

class AnimatorPlayState : public Behaviour, public AnimationEventReceiver {
    LOODASH_COMPONENT("AnimatorPlayState")

public:
    // Sets the trigger named `trigger`.
    void Play();
    // Runs onCompleted, then removes this component; later calls do nothing.
    void Completed();
    // Destroys the given object (for animation content that ends an effect).
    void Destroy(GameObject* object);

    // The object's Animator, looked up on first use when not set; null when there is none.
    Animator* anim();

    void Visit(FieldVisitor& v) override;
    bool OnAnimationEvent(const std::string& function) override;

    std::string trigger;
    ActionList<> onCompleted;

private:
    Ref<Animator> _anim;
    bool completed_ = false;
};
