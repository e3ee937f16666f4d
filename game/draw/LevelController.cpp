// LevelController: collecting the characters, starting the run and deciding the level.
#include "game/draw/LevelController.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/events/EventBus.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/CameraResize.h"
#include "game/core/GameManager.h"
#include "game/core/TutorialHand.h"
#include "game/core/UserConfig.h"
#include "game/draw/CharacterController.h"
#include "game/draw/Toilet.h"
#include "game/menukit/UIManager.h"
#include "game/services/EventVariables.h"
#include "game/services/SoundManager.h"
#include "game/services/TarvexBridge.h"

// Referees a level through four bus events. StartDraw and DiscardDraw hide and restore the hint
// and the tutorial hand, while EndDraw starts the run once every collected character has a toilet.
// EndGame then reports each arrival or loss, and the first loss or the last arrival settles the
// result. From then on endGame blocks a second decision while a coroutine waits, unloads the level
// and opens the menu.
LOODASH_REGISTER_COMPONENT(LevelController);

void LevelController::Visit(FieldVisitor& v) {
    v("eTypeGoal", eTypeGoal);
    v("hintObj", hintObj);
    v.state("characterControllers", characterControllers);
    v.state("countEnd", countEnd);
    v.state("endGame", endGame);
}

void LevelController::Start() {
    if (CameraResize* camera = CameraResize::Current()) camera->ResetOrthor();
    EventBus::Listen(
        EventVariables::EndDraw, [this] { EndDraw(); }, gameObject());
    EventBus::Listen(
        EventVariables::EndGame, [this] { EndGame(); }, gameObject());
    EventBus::Listen(
        EventVariables::StartDraw, [this] { StartDraw(); }, gameObject());
    EventBus::Listen(
        EventVariables::DiscardDraw, [this] { DiscardDraw(); }, gameObject());
    // The list is rebuilt from the children that are active now; its size is also the number of
    // arrivals needed to win, so a leftover entry would make the level unwinnable.
    characterControllers.clear();
    for (CharacterController* character :
         gameObject()->GetComponentsInChildren<CharacterController>(false))
        characterControllers.emplace_back(character);
    const int level = UserConfig::Instance().CurLevel();
    if (level <= kTutorialHintLevels)
        ActiveHint(true);
    else if (hintObj)
        hintObj->SetActive(false);
    if (level == 1) SpawnTutorialHand();
}

void LevelController::ActiveHint(bool active) {
    if (!hintObj) return;
    hintObj->SetActive(active);
    // Latches on the first showing and is not cleared by hiding, which is how DiscardDraw knows
    // whether the player may see the hint again.
    hintRevealed = hintRevealed || active;
}

void LevelController::StartDraw() {
    ActiveHint(false);
    if (tutorialHand) tutorialHand->Hide();
}

void LevelController::DiscardDraw() {
    if (hintRevealed) ActiveHint(true);
    if (tutorialHand) tutorialHand->Show();
}

void LevelController::SpawnTutorialHand() {
    std::vector<Vector3> path = TutorialPath();
    // A path needs two points to be traced; with fewer no hand exists, and the other handlers
    // check for that.
    if (path.size() >= 2) tutorialHand = TutorialHand::Spawn(transform(), std::move(path));
}

std::vector<Vector3> LevelController::TutorialPath() const {
    if (hintObj) {
        if (auto* line = hintObj->GetComponentInChildren<LineRenderer>(true);
            line && line->positionCount() >= 2) {
            std::vector<Vector3> points;
            // Points of a line kept in local space are converted, so the result is in world space
            // either way.
            for (const Vector3& p : line->GetPositions())
                points.push_back(line->useWorldSpace ? p : line->transform()->TransformPoint(p));
            return points;
        }
    }
    if (characterControllers.empty() || !characterControllers.front()) return {};
    const CharacterController& character = *characterControllers.front();
    // Admits ignores whether a toilet is taken and changes nothing, so the search does not claim
    // one as Match would.
    for (Toilet* toilet : gameObject()->GetComponentsInChildren<Toilet>(false))
        if (toilet->Admits(character.eTypeCharacter))
            return {character.transform()->position(), toilet->transform()->position()};
    return {};
}

// A reference that has gone null counts as not ready and holds the run back.
bool LevelController::CheckCharacterFindedToilet() const {
    return std::all_of(characterControllers.begin(), characterControllers.end(),
                       [](const Ref<CharacterController>& c) { return c && c->FindedToilet(); });
}

void LevelController::EndDraw() {
    if (!CheckCharacterFindedToilet()) return;
    // Both control flags go off before anyone moves, so they are already down when the characters
    // start to run.
    if (GameManager* manager = GameManager::Current()) {
        manager->canControlUI = false;
        manager->canControl = false;
    }
    CharacterRun();
    if (SoundManager* sounds = SoundManager::instance)
        sounds->PlaySoundMedium("Walk" + std::to_string(Random::Range(1, 3)), true, 1.0f);
}

void LevelController::CharacterRun() {
    Debug::Log("Character Run");
    for (auto& character : characterControllers)
        if (character) character->Run();
}

// The event carries true for an arrival and false for a loss. With three characters the first two
// arrivals return at the count check and the third makes 3 == 3 and wins; a loss skips that check
// and decides at once.
void LevelController::EndGame() {
    bool arrived = EventBus::ReadBool(EventVariables::EndGame);
    if (arrived) ++countEnd;
    if (endGame) return;
    if (arrived && countEnd != static_cast<int>(characterControllers.size())) return;
    Decide(arrived);
}

void LevelController::Decide(bool win) {
    UserConfig& profile = UserConfig::Instance();
    GameManager* manager = GameManager::Current();
    // Without a manager the play time is measured from time zero.
    float playTime = Time::time() - (manager ? manager->timeStart : 0.0f);
    if (TarvexBridge* bridge = TarvexBridge::instance) {
        if (win)
            bridge->LogLevelCompleteWithParameter(profile.CurLevel(), playTime);
        else
            bridge->LogLevelFailWithParameter(profile.CurLevel(), playTime);
    }
    // The level advances only after the analytics call, which reads the current level: a win on
    // level 4 is logged as 4 and then stored as 5.
    if (win) profile.SetCurLevel(profile.CurLevel() + 1);
    if (SoundManager* sounds = SoundManager::instance) sounds->StopSoundMedium();
    endGame = true;
    StartCoroutine(EndRoutine(win));
}

Routine LevelController::EndRoutine(bool win) {
    // The result is settled already; the wait only delays the unloading. After it the routine uses
    // just its own copy of win and the global managers, no field of this level.
    co_await Seconds{kEndDelaySeconds};
    if (GameManager* manager = GameManager::Current()) manager->RecycleLevel();
    if (win)
        UIManager::Instance()->ShowWinMenu();
    else
        UIManager::Instance()->ShowLoseMenu();
}
