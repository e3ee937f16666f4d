// TutorialHand: a pointing hand that shows a mode's first move. It appears at the start of a
// path, presses, traces the path at an even speed, lifts and fades out, and after a short
// pause does it again, until it is hidden. It is a sprite without a collider, so it never
// takes a press and never touches a piece of the level.
#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class SpriteRenderer;

class TutorialHand : public Behaviour {
    LOODASH_COMPONENT("TutorialHand")

public:
    static constexpr const char* kPrefabPath = "VFX/TutorialHand";
    static constexpr float kAppearSeconds = 0.3f;
    static constexpr float kPressSeconds = 0.2f;
    static constexpr float kLiftSeconds = 0.2f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kPauseSeconds = 0.5f;
    static constexpr float kUnitsPerSecond = 3.0f;
    static constexpr float kMinTraceSeconds = 0.8f;
    static constexpr float kPressedScale = 0.85f;

    // A hand under `parent` tracing `path` (world points), shown from its first point; null,
    // with an error, when the prefab is missing or the path has fewer than two points.
    static TutorialHand* Spawn(Transform* parent, std::vector<Vector3> path);

    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    // Starts the loop again from the first point.
    void Show();
    void Hide();

    float TraceSeconds() const;
    float CycleSeconds() const;

private:
    // Places and tints the hand `t` seconds into a cycle.
    void Pose(float t);
    Vector3 PointAlong(float distance) const;
    float PathLength() const;

    std::vector<Vector3> path;
    float elapsed = 0.0f;
    Ref<SpriteRenderer> sprite;
    Color spriteColor = Color::white();
};
