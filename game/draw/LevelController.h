// LevelController: the referee on the root of every draw level. It hides the hint when a
// path is started, makes every character run once all of them have an accepted path, counts
// arrivals from "EndGame" and decides the level: the last arrival wins (analytics, next
// level), the first loss loses (analytics). One second later it unloads the level and opens
// the win or lose menu. Depends on CharacterController, GameManager, CameraResize, UserConfig,
// TarvexBridge, SoundManager, UIManager and EventBus.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/draw/eTypeGoal.h"

class CharacterController;

class LevelController : public Behaviour {
    LOODASH_COMPONENT("LevelController")

public:
    static constexpr float kEndDelaySeconds = 1.0f;

    void Visit(FieldVisitor& v) override;
    void Start() override;

    // Shows or hides the hint; a level without one ignores it.
    void ActiveHint(bool active);

    const std::vector<Ref<CharacterController>>& Characters() const { return characterControllers; }
    bool IsDecided() const { return endGame; }
    // The hint object, shown or not; null for a level without one.
    GameObject* HintObject() const { return hintObj.get(); }

    ::eTypeGoal eTypeGoal = ::eTypeGoal::Toilet;

private:
    void StartDraw();
    void EndDraw();
    void EndGame();
    bool CheckCharacterFindedToilet() const;
    void CharacterRun();
    void Decide(bool win);
    Routine EndRoutine(bool win);

    std::vector<Ref<CharacterController>> characterControllers;
    Ref<GameObject> hintObj;
    int countEnd = 0;
    bool endGame = false;
};
