// RopeConsoleController: finger handlers, the per-frame navigator step and the release.
#include "game/rope/RopeConsoleController.h"

#include <cmath>
#include <exception>
#include <limits>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/base/Mathf.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/rope/CharacterController.h"
#include "game/rope/EndPoint.h"
#include "game/rope/HomeAdmissionPoint.h"
#include "game/rope/HomeController.h"
#include "game/rope/LevelController.h"
#include "game/rope/RopeController.h"
#include "game/services/SoundManager.h"

// Turns a finger's drag into small steps of the rope's navigator and, on release over the goal,
// sends the character along the rope. The finger handlers share one owner, currentTouch, so a
// second finger is ignored while the first still drags. FingerDrag only writes a target into
// ropeNavigatorPosition; Update moves the navigator towards it and clears it on arrival.
// ReleaseCharacter ends control by clearing canControl, and OnEnable sets it again.
LOODASH_REGISTER_COMPONENT(RopeConsoleController);

using RopeRescue::LevelController;

namespace {
constexpr float kTinyDirection = 1e-5f;
}  // namespace

// NaN stands for "no target" because each real point, (0, 0) included, is a possible one. Test it
// with isnan: NaN compares unequal even to itself.
Vector2 RopeConsoleController::NoTarget() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return {nan, nan};
}

void RopeConsoleController::Visit(FieldVisitor& v) {
    MultipleTouchBehaviour::Visit(v);
    v("maxDragPerFrame", maxDragPerFrame);
    v("layermaskTarget", layermaskTarget);
    v.state("canControl", canControl);
    v.state("ropeNavigatorPosition", ropeNavigatorPosition);
}

// Each rope level starts with a fresh console: nothing of the last level's drag survives.
void RopeConsoleController::OnEnable() {
    canControl = true;
    currentTouch = nullptr;
    // An empty function rather than a null one, so StopTouch can call it when no drag is running.
    stopTouch = [] {};
    ropeNavigatorPosition = NoTarget();
}

void RopeConsoleController::Start() {
    mainCamera = Camera::main();
    multiTouchController.registerNewTouch = [this](MultipleTouchController::Touch& touch) {
        RegisterNewTouch(touch);
    };
}

void RopeConsoleController::RegisterNewTouch(MultipleTouchController::Touch& touch) {
    // The three handlers hold this state together, so it lives as long as any of them does.
    auto state = std::make_shared<TouchState>();
    if (LevelController* level = LevelController::Current(); level && level->rope)
        state->currentNavPosition = level->rope->GetNavigatorPosition();
    touch.onTouchStart.Add([this, state](Vector2 p) { FingerStart(state, p); });
    touch.onDragging.Add([this, state](Vector2 p) { FingerDrag(state, p); });
    touch.onTouchEnd.Add([this, state](Vector2) { FingerEnd(state); });
    // A weak handle: the state must not keep itself alive through its own action.
    state->_stopTouch = [this, weak = std::weak_ptr<TouchState>(state)] {
        if (auto self = weak.lock()) FingerStop(self);
    };
}

Vector2 RopeConsoleController::ScreenToWorld(Vector2 screen) const {
    Camera* camera = mainCamera ? mainCamera.get() : Camera::main();
    if (!camera) {
        Debug::LogError("RopeConsoleController: no main camera to map the finger");
        return screen;
    }
    const Vector3 w = camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0.0f));
    return {w.x, w.y};
}

void RopeConsoleController::FingerStart(const std::shared_ptr<TouchState>& state, Vector2 screen) {
    // The first finger owns the drag until FingerStop clears currentTouch; others return here and
    // leave its offset alone.
    if (currentTouch || !canControl) return;
    currentTouch = state;
    const Vector2 w = ScreenToWorld(screen);
    state->ScreenStartPosition = screen;
    state->pickStatus = 0;
    // Keeping the gap between finger and navigator stops the rope from jumping to the finger. A
    // finger at (5, 3) with the navigator at (4, 1) stores (1, 2); moved to (6, 3), it asks for
    // (5, 1).
    state->deltaX = w.x - state->currentNavPosition.x;
    state->deltaY = w.y - state->currentNavPosition.y;
    if (LevelController* level = LevelController::Current()) {
        level->ActiveHint(false);
        level->EndTutorial();
    }
    // This closure keeps the state alive, so the weak handle in _stopTouch can still be locked
    // when the stop runs.
    stopTouch = [state] { state->_stopTouch(); };
}

void RopeConsoleController::FingerDrag(const std::shared_ptr<TouchState>& state, Vector2 screen) {
    if (currentTouch != state || !canControl) return;
    LevelController* level = LevelController::Current();
    if (!level || !level->rope) return;
    const Vector2 w = ScreenToWorld(screen);
    ropeNavigatorPosition = Vector2(w.x - state->deltaX, w.y - state->deltaY);
    if (HomeController* home = level->home.get()) {
        HomeAdmissionPoint* admission = home->admissionPoint.get();
        if (admission && admission->isFit(ropeNavigatorPosition)) {
            // Inside the admission circle the target snaps to the circle's position, and the home
            // records the rope as connected; one move outside clears the record.
            ropeNavigatorPosition = admission->Position();
            home->setConnectedRope(level->rope.get());
        } else {
            home->setConnectedRope(nullptr);
        }
    }
    if (EndPoint* goal = level->endPoint.get()) {
        // The test uses where the navigator is, not the target it may still be travelling to.
        // FingerEnd applies the same test, so the goal's hint follows the condition for a release.
        if (isPickAtGoal(level->rope->GetNavigatorPosition()))
            goal->ShowHint();
        else
            goal->HideHint();
    }
}

void RopeConsoleController::FingerEnd(const std::shared_ptr<TouchState>& state) {
    if (currentTouch != state) return;
    // Without a level (it was unloaded mid-drag) the drag still ends, so the next level
    // accepts a finger again.
    LevelController* level = LevelController::Current();
    if (canControl && level && level->rope && isPickAtGoal(level->rope->GetNavigatorPosition()))
        ReleaseCharacter(*level);
    StopTouch();
}

void RopeConsoleController::FingerStop(const std::shared_ptr<TouchState>& state) {
    if (currentTouch != state) return;
    currentTouch = nullptr;
    state->pickStatus = -1;
    stopTouch = [] {};
}

// A copy runs, because the stop replaces `stopTouch` while it runs.
void RopeConsoleController::StopTouch() {
    const std::function<void()> stop = stopTouch;
    stop();
}

void RopeConsoleController::ReleaseCharacter(LevelController& level) {
    if (GameManager* manager = GameManager::Current()) manager->canControlUI = false;
    Debug::Log("Release people");
    if (level.endPoint) level.endPoint->HideHint();
    if (level.goal) {
        const Vector3 goal = level.goal->position();
        // The steps run at once within this frame, and the loop ends early when StepNavigator
        // arrives and resets the target to NaN. With a maxDragPerFrame of 0.5, a gap of 1.2 takes
        // three steps: 0.5, 0.5 and the last 0.2.
        ropeNavigatorPosition = Vector2(goal.x, goal.y);
        // The rope's end settles on the goal's centre before the slide takes the rope's shape,
        // so the figure slides down the rope as drawn, its hands on it all the way.
        for (int step = 0; step < kSettleSteps && !std::isnan(ropeNavigatorPosition.x); ++step)
            StepRope();
    }
    // The points are copied in line order, with the navigator's end last, and flattened to z 0.
    std::vector<Vector3> path;
    if (const LineRenderer* line = level.rope->line.get()) {
        for (int i = 0; i < line->positionCount(); ++i) {
            const Vector3 p = line->GetPosition(i);
            path.emplace_back(p.x, p.y, 0.0f);
        }
    }
    if (SoundManager* sounds = SoundManager::instance)
        sounds->PlaySound("RopeInteract", false, 0, 1.0f);
    // A path of 11 points has 10 stretches and so lasts 10 times kSecondsPerRopePoint. The empty
    // case is split off because size() is unsigned and 0 - 1 would wrap to a huge number. It must
    // be worked out before the path is moved away below.
    const float duration =
        static_cast<float>(path.empty() ? 0 : path.size() - 1) * kSecondsPerRopePoint;
    if (level.character)
        level.character->Move(std::move(path), duration);
    else
        Debug::LogError("RopeConsoleController: the rope level has no character to release");
    // From here on FingerStart and FingerDrag refuse input, while FingerEnd still goes on to
    // StopTouch and frees currentTouch.
    canControl = false;
}

bool RopeConsoleController::isPickAtGoal(Vector2 worldPosition) const {
    Collider2D* found =
        Physics2D::OverlapCircle(worldPosition, kGoalRadius, layermaskTarget.value());
    // Being on a target layer is not enough: the collider found must also carry the EndPoint tag.
    return found && found->gameObject()->CompareTag("EndPoint");
}

void RopeConsoleController::Update() {
    StepRope();
}

void RopeConsoleController::StepRope() {
    // A standard exception from either step is logged and ends only this step, so neither Update
    // nor the settling loop in ReleaseCharacter is cut short by it.
    try {
        LevelController* level = LevelController::Current();
        if (!level || !level->rope || std::isnan(ropeNavigatorPosition.x)) return;
        StepNavigator(*level);
        TurnNavigator(*level);
    } catch (const std::exception& failure) {
        Debug::Log(std::string("RopeConsoleController: ") + failure.what());
    }
}

void RopeConsoleController::StepNavigator(LevelController& level) {
    RopeController& rope = *level.rope;
    const Vector2 navigator = rope.GetNavigatorPosition();
    const Vector2 d = ropeNavigatorPosition - navigator;
    // Within reach, the navigator lands exactly on the target instead of overshooting, and the
    // cleared target leaves StepRope idle until the next drag. The limit counts per step, not per
    // second.
    if (d.magnitude() <= maxDragPerFrame) {
        rope.SetNavigatorPosition(ropeNavigatorPosition);
        ropeNavigatorPosition = NoTarget();
    } else {
        rope.SetNavigatorPosition(navigator + d.normalized() * maxDragPerFrame);
    }
    rope.hasPicked = true;
}

// The navigator's up axis points back along the rope.
void RopeConsoleController::TurnNavigator(LevelController& level) {
    RopeController& rope = *level.rope;
    const LineRenderer* line = rope.line.get();
    if (!line || !rope.navigator || line->positionCount() < 2) return;
    const Vector3 a = line->GetPosition(line->positionCount() - 1);
    const Vector3 b = line->GetPosition(line->positionCount() - 2);
    const Vector2 dir(b.x - a.x, b.y - a.y);
    // When the last two points coincide there is no direction; atan2 would return 0 and turn the
    // navigator for no reason.
    if (dir.magnitude() <= kTinyDirection) return;
    Transform* navigator = rope.navigator->CacheTransform();
    const float current = navigator->eulerAngles().z;
    // An unrotated up axis already points at 90 degrees, hence the subtraction: a rope running
    // back along +x gives 0 - 90 = -90.
    const float wanted = std::atan2(dir.y, dir.x) * Mathf::Rad2Deg - 90.0f;
    // Wraps the difference into -180 to 180 so the navigator takes the shorter way round. From 350
    // to 10 the raw difference is -340; adding 180 gives -160, Repeat makes it 200, and taking 180
    // off leaves a turn of 20.
    const float turn = Mathf::Repeat(wanted - current + 180.0f, 360.0f) - 180.0f;
    // Unlike the drag step, the turn is scaled by frame time, so its speed does not depend on the
    // frame rate.
    const float maxTurn = Time::deltaTime() * kTurnDegreesPerSecond;
    navigator->SetRotation(
        Quaternion::Euler(0.0f, 0.0f, current + Mathf::Clamp(turn, -maxTurn, maxTurn)));
}
