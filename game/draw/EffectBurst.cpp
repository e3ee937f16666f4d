// EffectBurst: the self-returning particle burst.
#include "game/draw/EffectBurst.h"

#include "engine/base/Quaternion.h"
#include "engine/base/Time.h"
#include "engine/pool/ObjectPool.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

// Every enable rewinds the clock, and Update turns elapsed time into a 0 to 1 progress from which
// Pose computes each sprite afresh, until the lifetime is over and the object returns to the pool.
LOODASH_REGISTER_COMPONENT(EffectBurst);

void EffectBurst::Visit(FieldVisitor& v) {
    v("lifetime", lifetime);
    v("spread", spread);
    v("rise", rise);
    v("spin", spin);
    v.state("elapsed", elapsed);
}

void EffectBurst::OnEnable() {
    // Captured only once, because a reused object still has the displaced sprites and faded
    // colours of its last play.
    if (!captured) CaptureParticles();
    elapsed = 0.0f;
    Pose(0.0f);
}

// The authored placement is the burst's shape; it is read once, before any frame moves it.
void EffectBurst::CaptureParticles() {
    captured = true;
    for (SpriteRenderer* sprite : gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
        if (sprite->gameObject() != gameObject())
            particles.push_back({sprite, sprite->transform()->localPosition(), sprite->color});
}

void EffectBurst::Update() {
    elapsed += Time::deltaTime();
    // Returning here also keeps a zero lifetime from reaching the division below.
    if (elapsed >= lifetime) {
        ObjectPool::Despawn(gameObject());
        return;
    }
    Pose(elapsed / lifetime);
}

void EffectBurst::Pose(float progress) {
    float outward = 1.0f - (1.0f - progress) * (1.0f - progress);  // fast start, soft end
    // With spread 2, progress 0.5 gives outward 0.75 and reach 0.2 + 1.8 * 0.75 = 1.55 times the
    // offset.
    float reach = 0.2f + (spread - 0.2f) * outward;
    for (Particle& p : particles) {
        if (!p.sprite) continue;
        Transform* t = p.sprite->transform();
        // Progress times lifetime is elapsed seconds again, so rise stays a per-second rate.
        t->SetLocalPosition(p.offset * reach + Vector3(0, rise * progress * lifetime, 0));
        t->SetLocalRotation(Quaternion::Euler({0, 0, spin * progress * lifetime}));
        Color c = p.color;
        c.a *= 1.0f - progress;
        p.sprite->color = c;
    }
}
