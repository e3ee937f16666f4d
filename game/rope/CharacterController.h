// RopeRescue::CharacterController: the character a rope level rescues. It waits at the home
// until the rope is released on the goal, then slides along the rope (hanging below it),
// drops at the goal, runs to the toilet and wins the level; a trap or a laser on the way
// kills it and loses the level. Gold toilets touched on the way are collected.
#pragma once

#include <vector>

#include "engine/base/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/core/eTypeCharacter.h"

class Collider2D;
class Rigidbody2D;
class SkeletonAnimation;
class Text;
struct InfoItem;

namespace RopeRescue {

class CharacterController : public Behaviour {
    LOODASH_COMPONENT("RopeRescue.CharacterController")

public:
    // The character hangs this far from the rope while it slides.
    static constexpr float kHangX = -0.135f;
    static constexpr float kHangY = -1.516f;
    static constexpr float kDropBelowGoal = 0.8f;
    static constexpr float kRunSecondsPerUnit = 0.5f;
    static constexpr float kEndDelaySeconds = 1.0f;
    static constexpr long long kVibrateMs = 80;

    void Visit(FieldVisitor& v) override;
    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    // Slides along `paths` (the rope's points, exit point first) in `duration` seconds.
    void Move(std::vector<Vector3> paths, float duration);

    int HP() const { return hp; }
    void SetHP(int value);
    void Explosion() { Die(); }
    void Die();
    void LoseGame();

    ::eTypeCharacter eTypeCharacter = ::eTypeCharacter::Male;
    int hp = 1;
    Ref<Text> txt;
    Ref<SkeletonAnimation> anim;
    Ref<SkeletonAnimation> winAnim;
    Ref<Collider2D> coll2D;
    Ref<Rigidbody2D> rb2D;
    bool isDie = false;

private:
    const InfoItem* EquippedSkin() const;
    static void WearSkin(SkeletonAnimation* view, const std::string& skin);
    void ArriveAtGoal();
    void FocusCamera(Vector3 character, Vector3 toiletPosition) const;
    void ArriveAtToilet();
    Routine WinRoutine();
    Routine LoseRoutine();
};

}  // namespace RopeRescue
