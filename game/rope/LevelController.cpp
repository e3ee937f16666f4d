// RopeRescue::LevelController: wiring a rope level together at its start.
#include "game/rope/LevelController.h"

#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/CameraResize.h"
#include "game/core/GameManager.h"
#include "game/core/TutorialHand.h"
#include "game/core/UserConfig.h"
#include "game/rope/CharacterController.h"
#include "game/rope/EndPoint.h"
#include "game/rope/HomeController.h"
#include "game/rope/ObstacleController.h"
#include "game/rope/RopeController.h"

namespace RopeRescue {

// Sets a rope level up in a fixed order. Awake fills in missing references, then Start collects
// the obstacles, lets the home lay the rope, resolves the goal's EndPoint and decides on the hint
// and the tutorial hand. Later the rope input reads these references through Current() and calls
// ActiveHint and EndTutorial when a drag begins.
LOODASH_REGISTER_COMPONENT(LevelController);

LevelController* LevelController::Current() {
    GameManager* manager = GameManager::Current();
    // The cast gives null when the manager's level is not a LevelController, so callers need a
    // single null check for both cases.
    return manager ? dynamic_cast<LevelController*>(manager->currentRopeLevel.get()) : nullptr;
}

void LevelController::Visit(FieldVisitor& v) {
    v("dirLeftCharacter", dirLeftCharacter);
    v("dirLeftToilet", dirLeftToilet);
    v("home", home);
    v("rope", rope);
    v("goal", goal);
    v("character", character);
    v("toilet", toilet);
    v("hint", hint);
    v.state("obstacles", obstacles);
    v.state("_colls", _colls);
    v.state("endPoint", endPoint);
}

// Levels authored without these references find them by the children's names.
void LevelController::Awake() {
    if (!toilet) {
        if (Transform* found = transform()->Find("Toilet")) toilet = found;
    }
    if (!hint) {
        if (Transform* found = transform()->Find("Hint")) hint = found->gameObject();
    }
}

void LevelController::Start() {
    if (GameManager* manager = GameManager::Current()) manager->canControlUI = true;
    if (CameraResize* camera = CameraResize::Current()) camera->ResetOrthor();
    // This comes before the home's Init, so the rope already has its obstacles when its first
    // stretch is laid.
    CollectObstacles();
    if (home)
        home->Init(true);
    else
        Debug::LogError("RopeRescue.LevelController on '" + gameObject()->name() + "' has no home");
    endPoint = goal ? goal->GetComponent<EndPoint>() : nullptr;
    if (!endPoint)
        Debug::LogError("RopeRescue.LevelController on '" + gameObject()->name() +
                        "': the goal has no EndPoint");
    if (UserConfig::Instance().CurLevel() == 1) ActiveHint(true);
    if (UserConfig::Instance().CurLevelRopeRescue() == 1 &&
        !UserConfig::Instance().RopeTutorialDone())
        SpawnTutorialHand();
}

void LevelController::SpawnTutorialHand() {
    if (!rope || !goal) return;
    // The hand starts at the navigator, so this may run only after the home has put it on the exit
    // point.
    const Vector2 end = rope->GetNavigatorPosition();
    tutorialHand =
        TutorialHand::Spawn(transform(), {Vector3(end.x, end.y, 0.0f), goal->position()});
}

void LevelController::EndTutorial() {
    // Each drag start calls this. Without a hand it returns before touching the user's settings,
    // so a drag on another level does not mark the tutorial as done.
    if (!tutorialHand) return;
    tutorialHand->Hide();
    UserConfig::Instance().SetRopeTutorialDone(true);
}

void LevelController::CollectObstacles() {
    // Clearing all three lists lets a repeated call replace the obstacles instead of adding them
    // twice.
    obstacles.clear();
    _colls.clear();
    colls.clear();
    for (ObstacleController* obstacle :
         gameObject()->GetComponentsInChildren<ObstacleController>(false)) {
        obstacles.emplace_back(obstacle);
        for (PolygonCollider2D* polygon :
             obstacle->GetComponentsInChildren<PolygonCollider2D>(true))
            _colls.emplace_back(polygon);
    }
    // The rope's lineWidth2 becomes the boundRadius of each mirror; without a rope it is 0.
    const float margin = rope ? rope->lineWidth2 : 0.0f;
    colls.reserve(_colls.size());
    for (const Ref<PolygonCollider2D>& polygon : _colls)
        colls.emplace_back(polygon.get(), margin);
    for (PolygonCollider2DMirror& mirror : colls)
        mirror.UpdateValue();
    // The rope receives the address of this level's own list, not a copy, and gets it once
    // UpdateValue has run on each mirror.
    if (rope) rope->SetObstacles(&colls);
}

void LevelController::ActiveHint(bool active) {
    if (hint) hint->SetActive(active);
}

void LevelController::RecycleLevel() {
    Object::Destroy(gameObject());
}

}  // namespace RopeRescue
