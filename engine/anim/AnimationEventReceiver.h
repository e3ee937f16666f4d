// AnimationEventReceiver: implemented by components that answer the named events of the
// clips an Animator on their object plays (a hide animation ending in "fullyHide").
#pragma once

#include <string>

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    // True when this component knows the event and has handled it.
    virtual bool OnAnimationEvent(const std::string& function) = 0;
};
