// MySkeletonEventHandler: turns a skeleton animation's footstep event into a sound. Beside a
// SkeletonAnimation, it plays the effect `soundPath` through SoundManager whenever an event
// named `footstepEventName` fires, and logs animation starts and ends.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/skeleton/SkeletonAnimation.h"

class MySkeletonEventHandler : public Behaviour {
    LOODASH_COMPONENT("MySkeletonEventHandler")

public:
    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    std::string footstepEventName = "walk";
    std::string soundPath;

private:
    void OnUserEvent(const SkeletonEvent& event);

    Ref<SkeletonAnimation> skeleton_;
    int eventHandler_ = 0;
    int startHandler_ = 0;
    int endHandler_ = 0;
};
