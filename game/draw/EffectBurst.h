// EffectBurst: plays a short particle-style effect made of the sprites under its object
// (confetti, sparkles, puffs) and then returns the object to the pool. Every time the object
// is enabled it starts over: each sprite flies from the centre out to `spread` times its
// authored offset, drifts by `rise` units per second, spins and fades out over `lifetime`.
// Kept short so that no effect outlives the second before the level unloads.
#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class SpriteRenderer;

class EffectBurst : public Behaviour {
    LOODASH_COMPONENT("EffectBurst")

public:
    void Visit(FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;

    float lifetime = 0.8f;  // seconds
    float spread = 2.0f;    // world units the particles fly out to
    float rise = 0.0f;      // world units per second upward
    float spin = 180.0f;    // degrees per second

private:
    struct Particle {
        Ref<SpriteRenderer> sprite;
        Vector3 offset;
        Color color;
    };
    void CaptureParticles();
    void Pose(float progress);

    std::vector<Particle> particles;
    bool captured = false;
    float elapsed = 0.0f;
};
