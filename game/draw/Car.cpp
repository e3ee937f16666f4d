// Car: the endless there-and-back drive.
#include "game/draw/Car.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

// Starts one endless yoyo tween and mirrors the body at the end of each leg, so both follow the
// same clock.
LOODASH_REGISTER_COMPONENT(Car);

void Car::Start() {
    Tweens::DOMove(transform(), targetPos, kLegSeconds)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo)
        .OnStepComplete([this] { TurnRound(); });
}

void Car::TurnRound() {
    Vector3 scale = transform()->localScale();
    // Negating x alternates the facing: 1, -1, 1. Any y or z scale is replaced by 1.
    transform()->SetLocalScale({-scale.x, 1, 1});
}
