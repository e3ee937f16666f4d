// AnimationClip: what one animator state plays — property tracks and named events at points
// in time. Its length is the time of its last key or event. A looping clip starts over at its
// end; a clip that does not loop holds its last values.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationTrack.h"
#include "engine/reflect/FieldVisitor.h"

struct AnimationClip {
    // Calls `function` on the animator's object when playback passes `time`.
    struct Event {
        float time = 0.0f;
        std::string function;
        void Visit(FieldVisitor& v) {
            v("time", time);
            v("function", function);
        }
    };

    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<Event> events;

    float length() const;

    void Visit(FieldVisitor& v) {
        v("loop", loop);
        v("tracks", tracks);
        v("events", events);
    }
};
