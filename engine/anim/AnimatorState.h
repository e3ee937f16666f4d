// AnimatorState: a named state of an Animator and the clip it plays, at `speed` times its
// authored pace.
#pragma once

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/reflect/FieldVisitor.h"

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f;

    void Visit(FieldVisitor& v) {
        v("name", name);
        v("clip", clip);
        v("speed", speed);
    }
};
