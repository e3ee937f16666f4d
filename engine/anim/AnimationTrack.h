// AnimationTrack: one animated property of one object under an Animator, as keyed values
// over time. Values blend linearly between keys and hold before the first key and after the
// last. Position and scale use all three axes; rotation (z degrees) and alpha use x only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Vector3.h"
#include "engine/reflect/FieldVisitor.h"

enum class AnimatedProperty { LocalPosition, LocalScale, LocalRotationZ, Alpha };
LOODASH_ENUM_NAMES(AnimatedProperty, "LocalPosition", "LocalScale", "LocalRotationZ", "Alpha");

struct AnimationTrack {
    struct Key {
        float time = 0.0f;
        Vector3 value;
        void Visit(FieldVisitor& v) {
            v("time", time);
            v("value", value);
        }
    };

    // "" for the animator's own object, else a descendant path such as "Panel/Title".
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalScale;
    // In ascending time order.
    std::vector<Key> keys;

    // The value at `time`; zero when there are no keys.
    Vector3 Evaluate(float time) const;
    float endTime() const { return keys.empty() ? 0.0f : keys.back().time; }
    // Why the keys cannot be played (out of order), or "" when they can.
    std::string Problem() const;

    void Visit(FieldVisitor& v) {
        v("path", path);
        v("property", property);
        v("keys", keys);
    }
};
