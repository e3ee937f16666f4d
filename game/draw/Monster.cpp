// Monster: waking on a nearby character and easing after it.
#include "game/draw/Monster.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Mathf.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/events/EventBus.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenManager.h"
#include "game/services/EventVariables.h"
#include "game/services/SoundManager.h"

// Runs in two phases told apart by activation. While asleep, Update searches the circle around the
// monster for a "Player"; once Activation has set a target, Update eases towards it instead.
// EndGame clears the target but leaves activation set, so the monster neither moves nor searches
// again.
LOODASH_REGISTER_COMPONENT(Monster);

void Monster::Visit(FieldVisitor& v) {
    v("eTypeMonster", eTypeMonster);
    v("radius", radius);
    v("skeletonAnimation", skeletonAnimation);
    v("walkClip", walkClip);
    v("targetPos", targetPos);
    v("duration", duration);
    v("speed", speed);
    v.state("target", target);
    v.state("activation", activation);
    v.state("playSound", playSound);
}

void Monster::Start() {
    EventBus::Listen(
        EventVariables::EndGame, [this] { target = nullptr; }, gameObject());
    // May be null; the monster then walks silently.
    asMonster = gameObject()->GetComponent<AudioSource>();
}

void Monster::Update() {
    if (!activation)
        LookForPlayers();
    else if (target)
        Follow();
}

void Monster::LookForPlayers() {
    for (Collider2D* near : Physics2D::OverlapCircleAll(transform()->position(), radius))
        if (near->gameObject()->CompareTag("Player")) Activation(near->transform());
}

// Moves by a share of the remaining gap, so it slows as it closes in. A 0.02 s frame gives a share
// of 0.01: from 10 units away it moves 0.1. The clamp keeps a frame longer than 2 seconds from
// overshooting.
void Monster::Follow() {
    if (!playSound) StartWalkingSound();
    float share = Mathf::Clamp01(Time::deltaTime() * kFollowRate);
    Vector3 from = transform()->position();
    Vector3 to = target->position();
    // A whole share lands exactly on the target, free of rounding.
    transform()->SetPosition(share >= 1.0f ? to : from + (to - from) * share);
}

void Monster::StartWalkingSound() {
    // Set before the checks, so a missing source or sound manager is not tried again every frame.
    playSound = true;
    SoundManager* sounds = SoundManager::instance;
    if (!asMonster || !sounds) return;
    asMonster->SetClip(sounds->GetCatchedAudioClip(walkClip + std::to_string(Random::Range(1, 3))));
    asMonster->SetLoop(true);
    asMonster->Play();
}

void Monster::Activation(Transform* newTarget) {
    // A tween still running on this transform would compete with Follow for the position.
    TweenManager::KillTweensOf(transform());
    if (SoundManager* sounds = SoundManager::instance)
        sounds->PlaySound(AppearanceSound() + std::to_string(Random::Range(1, 3)), false, 0, 1.0f);
    target = newTarget;
    activation = true;
    if (skeletonAnimation) skeletonAnimation->state().SetAnimation(0, "walk", true);
}

std::string Monster::AppearanceSound() const {
    switch (eTypeMonster) {
        case ::eTypeMonster::Orange:
            return "Orange xuat hien";
        case ::eTypeMonster::Green:
            return "Green xuat hien";
        // Blue shares this branch with any type that has no case of its own.
        default:
            return "Blue xuat hien";
    }
}
