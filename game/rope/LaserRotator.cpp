// RopeRescue::LaserRotator: the endless turn, driven through the object's local z angle, which
// is the angle the laser casts along.
#include "game/rope/LaserRotator.h"

#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace RopeRescue {

// Tweens a single number, the degrees turned since the start, and writes it to the object through
// TurnTo. The start angle is read once in Start and added at each write, so the object may begin
// at any angle.
LOODASH_REGISTER_COMPONENT(LaserRotator);

void LaserRotator::Visit(FieldVisitor& v) {
    v("sweepDegrees", sweepDegrees);
    v("legSeconds", legSeconds);
    v("spin", spin);
    v.state("turned", turned_);
}

void LaserRotator::Start() {
    if (!(legSeconds > 0.0f)) {
        Debug::LogError("RopeRescue.LaserRotator on '" + gameObject()->name() +
                        "' needs a legSeconds above 0");
        return;
    }
    startDegrees_ = transform()->localEulerAngles().z;
    // From 30 degrees with a sweep of 90, the swing runs to 120 and back; with spin it jumps from
    // 120 to 30 after each leg.
    Tweens::To<float>([this] { return turned_; }, [this](float turned) { TurnTo(turned); },
                      sweepDegrees, legSeconds, transform())
        .SetEase(Ease::Linear)
        .SetLoops(-1, spin ? LoopType::Restart : LoopType::Yoyo);
}

void LaserRotator::TurnTo(float turned) {
    turned_ = turned;
    transform()->SetLocalEulerAngles({0.0f, 0.0f, startDegrees_ + turned});
}

}  // namespace RopeRescue
