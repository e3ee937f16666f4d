// RopeConsoleController: the rope mode's finger input, an object of the game scene that is
// active while a rope level is loaded. One finger at a time drives the rope: the navigator
// keeps the offset it had to the finger when the finger went down and follows it by at most
// `maxDragPerFrame` a frame. A target in the home's admission circle snaps to its centre;
// lifting the finger while the navigator lies on the goal sends the character along the rope.
#pragma once

#include <functional>
#include <memory>

#include "engine/base/Vector2.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Ref.h"
#include "game/toolkit/MultipleTouchBehaviour.h"

class Camera;

namespace RopeRescue {
class LevelController;
}

class RopeConsoleController : public MultipleTouchBehaviour {
    LOODASH_COMPONENT("RopeConsoleController")

public:
    // What the console keeps about one finger.
    struct TouchState {
        Vector2 ScreenStartPosition;
        float deltaX = 0.0f;
        float deltaY = 0.0f;
        Vector2 currentNavPosition;
        int pickStatus = -1;
        std::function<void()> _stopTouch;
    };

    static constexpr float kGoalRadius = 0.5f;
    static constexpr float kSecondsPerRopePoint = 0.005f;
    // Frame steps enough for the rope's end to reach the goal's centre from anywhere it can
    // be released.
    static constexpr int kSettleSteps = 8;
    static constexpr float kTurnDegreesPerSecond = 50000.0f;

    void Visit(FieldVisitor& v) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Ends the current drag without releasing the character.
    void StopTouch();
    bool IsDragging() const { return currentTouch != nullptr; }

    float maxDragPerFrame = 0.5f;  // world units the rope follows the finger per frame
    LayerMask layermaskTarget;
    Ref<Camera> mainCamera;
    std::function<void()> stopTouch = [] {};
    bool canControl = true;
    Vector2 ropeNavigatorPosition = NoTarget();

private:
    static Vector2 NoTarget();
    void RegisterNewTouch(MultipleTouchController::Touch& touch);
    void FingerStart(const std::shared_ptr<TouchState>& state, Vector2 screen);
    void FingerDrag(const std::shared_ptr<TouchState>& state, Vector2 screen);
    void FingerEnd(const std::shared_ptr<TouchState>& state);
    void FingerStop(const std::shared_ptr<TouchState>& state);
    void ReleaseCharacter(RopeRescue::LevelController& level);
    // The frame's rope step: the navigator towards its target, then its turn; failures logged.
    void StepRope();
    void StepNavigator(RopeRescue::LevelController& level);
    void TurnNavigator(RopeRescue::LevelController& level);
    bool isPickAtGoal(Vector2 worldPosition) const;
    Vector2 ScreenToWorld(Vector2 screen) const;

    std::shared_ptr<TouchState> currentTouch;
};
