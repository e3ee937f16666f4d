// RopeRescue::LevelController: the root of every rope level. At the level's start it gathers
// the obstacle polygons (every polygon collider under an ObstacleController) into world-space
// mirrors the rope tests against, starts the rope at the home, finds the goal's EndPoint and
// shows the hint to players still on the first draw level. On rope level 1, until the
// player's first drag, a hand drags from the rope's end to the goal. The rope input, the home
// and the rescued character reach the level through Current().
#pragma once

#include <vector>

#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/rope/PolygonCollider2DMirror.h"

class EndPoint;
class HomeController;
class ObstacleController;
class RopeController;
class TutorialHand;

namespace RopeRescue {

class CharacterController;

class LevelController : public Behaviour {
    LOODASH_COMPONENT("RopeRescue.LevelController")

public:
    // The game manager's current rope level, or null.
    static LevelController* Current();

    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    // Shows or hides the level's hint graphic; a level without one ignores it.
    void ActiveHint(bool active);
    // The player has started a drag: the hand goes, for good.
    void EndTutorial();
    TutorialHand* Hand() const { return tutorialHand.get(); }
    void RecycleLevel();

    std::vector<Ref<ObstacleController>> obstacles;
    std::vector<Ref<PolygonCollider2D>> _colls;
    std::vector<PolygonCollider2DMirror> colls;
    bool dirLeftCharacter = false;
    bool dirLeftToilet = false;
    Ref<HomeController> home;
    Ref<RopeController> rope;
    Ref<Transform> goal;
    Ref<EndPoint> endPoint;
    Ref<CharacterController> character;
    Ref<Transform> toilet;
    Ref<GameObject> hint;

private:
    void CollectObstacles();
    void SpawnTutorialHand();

    Ref<TutorialHand> tutorialHand;
};

}  // namespace RopeRescue
