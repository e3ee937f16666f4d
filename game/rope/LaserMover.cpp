// RopeRescue::LaserMover: the endless there-and-back run.
#include "game/rope/LaserMover.h"

#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace RopeRescue {

// Hands the whole movement to one looping tween that Start sets up, so the object needs no
// per-frame code.
LOODASH_REGISTER_COMPONENT(LaserMover);

void LaserMover::Visit(FieldVisitor& v) {
    v("offset", offset);
    v("legSeconds", legSeconds);
}

void LaserMover::Start() {
    // The negated test also refuses NaN, which `legSeconds <= 0` would let through.
    if (!(legSeconds > 0.0f)) {
        Debug::LogError("RopeRescue.LaserMover on '" + gameObject()->name() +
                        "' needs a legSeconds above 0");
        return;
    }
    // From (1, 0) with an offset of (3, 0), the object reaches (4, 0) after one leg and is back
    // after two.
    Tweens::DOLocalMove(transform(), transform()->localPosition() + offset, legSeconds)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
}

}  // namespace RopeRescue
