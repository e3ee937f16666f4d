// HomeController: the rope's start and the connected-rope record.
#include "game/rope/HomeController.h"

#include <cmath>

#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "game/rope/HomeAdmissionPoint.h"
#include "game/rope/HomeExitPointController.h"
#include "game/rope/LevelController.h"
#include "game/rope/RopeController.h"

// Places the rope at its home when a level starts and keeps the record of the rope that is back
// there. The level's start calls Init, which does nothing but log an error unless the level's
// rope, that rope's navigator and the exit point are all present. While the player drags, the rope
// input reports each change through setConnectedRope.
LOODASH_REGISTER_COMPONENT(HomeController);

namespace {
constexpr float kDegToRad = 3.14159265f / 180.0f;
}

void HomeController::Visit(FieldVisitor& v) {
    v("exitPoint", exitPoint);
    v("admissionPoint", admissionPoint);
    v.state("isFirstHome", isFirstHome);
    v.state("connectedRope", _connectedRope);
}

void HomeController::Init(bool firstHome) {
    isFirstHome = firstHome;
    RopeRescue::LevelController* level = RopeRescue::LevelController::Current();
    RopeController* rope = level ? level->rope.get() : nullptr;
    if (!rope || !rope->navigator || !exitPoint) {
        Debug::LogError("HomeController on '" + gameObject()->name() +
                        "': the level has no rope with a navigator, or the home no exit point");
        return;
    }
    const Vector3 exit = exitPoint->transform()->position();
    rope->navigator->CacheTransform()->SetPosition(Vector3(exit.x, exit.y, 0.0f));
    const float side = level->dirLeftCharacter ? -1.0f : 1.0f;
    const float angle = exitPoint->initAngle * kDegToRad;
    const Vector2 direction(std::cos(angle), std::sin(angle));
    // The navigator must already stand on the exit point, since its position is read back as the
    // base of the offset. An initAngle of 0 gives (1, 0), or (-1, 0) once side is -1.
    rope->Init(rope->GetNavigatorPosition() + direction * side);
}

void HomeController::setConnectedRope(RopeController* rope) {
    // The input calls this on every drag move, so an unchanged value returns before the log.
    if (_connectedRope.get() == rope) return;
    _connectedRope = rope;
    Debug::Log(rope ? "connected" : "AtHome");
}
