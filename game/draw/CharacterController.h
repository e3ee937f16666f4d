// CharacterController: a draw-mode character. The player presses on it and drags a path
// with one finger; segments that cross blocking scenery are refused (shown by the invalid
// line), and a path released on a toilet that admits the character is accepted; one released
// on a toilet that turns the character away is discarded as well, but shown: the line flashes
// red and fades, the toilet's sign shakes and "Wrong" plays. The drawn line starts at the
// character, though the path itself starts where the finger pressed. When the
// level runs it, the character walks its path in 3 seconds, facing its way; touching another
// character or a trap loses the level, arriving is one win, and gold on the way is picked up.
// Outcomes go out as "EndGame" on the event bus, a refused path as "DiscardDraw".
#pragma once

#include <string>
#include <vector>

#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/eTypeCharacter.h"

class GameManager;
class LineRenderer;
class SkeletonAnimation;
class Toilet;

class CharacterController : public Behaviour {
    LOODASH_COMPONENT("CharacterController")

public:
    static constexpr float kPressRadius = 1.0f;
    static constexpr float kMinPointSpacing = 0.1f;
    static constexpr float kRunSeconds = 3.0f;
    static constexpr float kRefusedFlashSeconds = 0.3f;
    static constexpr const char* kRefusedLineName = "RefusedLine";

    void Visit(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    bool FindedToilet() const { return findedToilet; }
    // Walks the accepted path; the level calls it for every character in the same frame.
    void Run();

    const std::vector<Vector3>& FingerPositions() const { return fingerPositions; }
    bool IsDrawing() const { return isValid; }
    bool HasSeenLostGame() const { return endgame; }

    int ID = 0;
    ::eTypeCharacter eTypeCharacter = ::eTypeCharacter::Male;
    Ref<LineRenderer> lineRenderer;

private:
    void ApplyEquippedSkin();
    void Press(GameManager& manager, Vector2 finger);
    void StartPath(Vector2 finger);
    void Drag(GameManager& manager, Vector2 finger);
    void Release(GameManager& manager);
    void DiscardPath();
    // The toilet said no: the flash, the shake and the sound, then the usual discard.
    void Refused(Toilet& toilet);
    void FlashRefusedLine();
    void AppendPoint(Vector2 point);
    void FaceWaypoint(int index);
    void Arrive();
    void HitPlayerOrTrap(Collider2D* other);
    void PickUpGold(GameManager& manager, GameObject* gold);
    void OnEndGame();
    void HideBody();
    void SpawnEffect(const std::string& path, Vector3 position) const;
    bool LevelGoalIsToilet(GameManager& manager) const;

    std::vector<Vector3> fingerPositions;
    Ref<LineRenderer> invalidLineRenderer;
    Ref<SkeletonAnimation> skeletonAnimation;
    Ref<Toilet> myToilet;
    bool isValid = false;
    bool findedToilet = false;
    bool endgame = false;
    Tween runTween;
};
