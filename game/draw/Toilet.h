// Toilet: a draw-mode goal. It admits the first character of a type it accepts whose path
// ends on it, and no one after that. When it turns a path away its sign shakes, so the player
// sees which toilet said no.
#pragma once

#include <vector>

#include "engine/base/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/eTypeCharacter.h"
#include "game/draw/eTypeToilet.h"

class Toilet : public Behaviour {
    LOODASH_COMPONENT("Toilet")

public:
    static constexpr float kShakeSeconds = 0.35f;
    static constexpr float kShakeWidth = 0.08f;  // world units each way, fading out
    static constexpr int kShakeSwings = 3;

    void Visit(FieldVisitor& v) override;

    // Whether the toilet is for this type at all, taken or not.
    bool Admits(eTypeCharacter eTypeCharacter) const;
    // True, and taken, when this toilet accepts the type and is still free.
    bool Match(eTypeCharacter eTypeCharacter);
    bool IsMatched() const { return matched; }
    // Shakes the sign sideways; a new refusal restarts the shake from the sign's rest place.
    void Refuse();
    bool IsShaking() const { return shake.IsActive(); }

    ::eTypeToilet eTypeToilet = ::eTypeToilet::Both;

private:
    void ShakeTo(float progress);

    bool matched = false;
    std::vector<Ref<GameObject>> signParts;  // what moves together as the sign
    std::vector<Vector3> signRest;
    float shakeProgress = 0.0f;
    Tween shake;
};
