// Toilet: the admission rule and the refusing shake.
#include "game/draw/Toilet.h"

#include <cmath>

#include "engine/base/Mathf.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

// Match claims the toilet for one character, while Refuse drives a tween whose progress ShakeTo
// turns into a sideways offset from the saved rest positions.
LOODASH_REGISTER_COMPONENT(Toilet);

void Toilet::Visit(FieldVisitor& v) {
    v("eTypeToilet", eTypeToilet);
    v("signParts", signParts);
    v.state("matched", matched);
}

bool Toilet::Admits(eTypeCharacter eTypeCharacter) const {
    // The cast needs both enums to give matching kinds the same number; reordering one alone
    // breaks admission.
    return eTypeToilet == ::eTypeToilet::Both ||
           static_cast<int>(eTypeToilet) == static_cast<int>(eTypeCharacter);
}

bool Toilet::Match(eTypeCharacter eTypeCharacter) {
    if (!Admits(eTypeCharacter) || matched) return false;
    matched = true;
    return true;
}

void Toilet::Refuse() {
    if (shake.IsActive()) {
        shake.Kill();
        // Progress 1 gives offset zero, putting the sign back before its rest is read again;
        // otherwise repeated refusals would shift it.
        ShakeTo(1.0f);
    }
    signRest.clear();
    // A missing part still gets an entry, keeping both lists aligned by index.
    for (const Ref<GameObject>& part : signParts)
        signRest.push_back(part ? part->transform()->localPosition() : Vector3::zero());
    shakeProgress = 0.0f;
    shake =
        Tweens::To<float>([this] { return shakeProgress; },
                          [this](float progress) { ShakeTo(progress); }, 1.0f, kShakeSeconds, this)
            .SetEase(Ease::Linear);
}

// A sine that dies away: swings sideways and is back at rest when the shake ends.
void Toilet::ShakeTo(float progress) {
    shakeProgress = progress;
    // At progress 1/12 the sine peaks at 1, giving 0.08 * 11/12, about 0.073 units.
    const float offset =
        kShakeWidth * (1.0f - progress) * std::sin(progress * kShakeSwings * 2.0f * Mathf::PI);
    for (size_t i = 0; i < signParts.size() && i < signRest.size(); ++i)
        if (signParts[i])
            signParts[i]->transform()->SetLocalPosition(signRest[i] + Vector3(offset, 0, 0));
}
