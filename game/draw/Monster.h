// Monster: a hazard that waits until a "Player" comes within `radius`, then wakes (a sound
// for its colour, the walk animation) and eases after that character, covering about half
// of the remaining distance per second, until any "EndGame" makes it stand. It kills through
// its "Trap" collider. `targetPos`, `duration` and `speed` are level settings nothing reads.
#pragma once

#include <string>

#include "engine/base/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/draw/eTypeMonster.h"

class AudioSource;
class SkeletonAnimation;
class Transform;

class Monster : public Behaviour {
    LOODASH_COMPONENT("Monster")

public:
    static constexpr float kFollowRate = 0.5f;

    void Visit(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    // Wakes the monster and makes it follow `newTarget`.
    void Activation(Transform* newTarget);

    bool IsActivated() const { return activation; }
    Transform* Target() const { return target; }

private:
    void LookForPlayers();
    void Follow();
    void StartWalkingSound();
    std::string AppearanceSound() const;

    ::eTypeMonster eTypeMonster = ::eTypeMonster::Blue;
    float radius = 1.0f;  // world units: how near a character must come to be chased
    Ref<SkeletonAnimation> skeletonAnimation;
    std::string walkClip;
    Vector3 targetPos;
    float duration = 1.0f;
    float speed = 0.5f;
    Ref<Transform> target;
    bool activation = false;
    bool playSound = false;
    Ref<AudioSource> asMonster;
};
