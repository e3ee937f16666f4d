// LevelController: the referee on the root of every draw level. The hint shows from the start
// on the first tutorial levels only, elsewhere once bought; it hides when a path is started
// and comes back when a path is refused. On the first level a hand traces the hint's path
// until the first press, and again after a refused path. It makes every character run once
// all of them have an accepted path, counts
// arrivals from "EndGame" and decides the level: the last arrival wins (analytics, next
// level), the first loss loses (analytics). One second later it unloads the level and opens
// the win or lose menu.
#pragma once

#include <vector>

#include "engine/base/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/draw/eTypeGoal.h"

class CharacterController;
class TutorialHand;

class LevelController : public Behaviour {
    LOODASH_COMPONENT("LevelController")

public:
    static constexpr float kEndDelaySeconds = 1.0f;
    // Levels up to this one show their hint from the start, as a tutorial.
    static constexpr int kTutorialHintLevels = 3;

    void Visit(FieldVisitor& v) override;
    void Start() override;

    // Shows or hides the hint; a level without one ignores it. Once shown, it comes back
    // after every refused path of this level.
    void ActiveHint(bool active);

    const std::vector<Ref<CharacterController>>& Characters() const { return characterControllers; }
    bool IsDecided() const { return endGame; }
    // The hint object, shown or not; null for a level without one.
    GameObject* HintObject() const { return hintObj.get(); }
    TutorialHand* Hand() const { return tutorialHand.get(); }

    ::eTypeGoal eTypeGoal = ::eTypeGoal::Toilet;

private:
    void StartDraw();
    void DiscardDraw();
    void EndDraw();
    void EndGame();
    bool CheckCharacterFindedToilet() const;
    void CharacterRun();
    void SpawnTutorialHand();
    // The first hint line's points in the world, else straight from the first character to
    // the first toilet that admits it; empty when there is neither.
    std::vector<Vector3> TutorialPath() const;
    void Decide(bool win);
    Routine EndRoutine(bool win);

    std::vector<Ref<CharacterController>> characterControllers;
    Ref<GameObject> hintObj;
    Ref<TutorialHand> tutorialHand;
    bool hintRevealed = false;
    int countEnd = 0;
    bool endGame = false;
};
