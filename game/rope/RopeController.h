// RopeController: the rope of a rope level, from the home's exit point to the dragged
// navigator. Anchored points bend around obstacle corners; the tail after the pivot is a
// straight chain. Moves are cut into short steps, pushed out of obstacles by a circle-sweep
// collide-and-slide, and tested against the level's obstacle mirrors (PolyFunc). Draws itself
// through a LineRenderer.
#pragma once

#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/rope/PolygonCollider2DMirror.h"
#include "game/rope/RopeNavigatorController.h"
#include "game/rope/RopePoint.h"

class RopeController : public Behaviour {
    LOODASH_COMPONENT("RopeController")

public:
    static constexpr int kMaskNotComputed = -2147483647 - 1;

    void Init(Vector2 navigatorPosition);
    Vector2 GetNavigatorPosition();
    void SetNavigatorPosition(Vector2 worldPosition);
    void RePositionPoint(RopePoint::Point* firstFreePoint);
    void RePositionFreePoint(RopePoint::Point* firstFreePoint);
    Vector2 GetHemPosition(Vector2 from, float radius, Vector2 to, float hem);
    std::vector<Vector3> GetPositions() const;
    float GetWidth() const;
    // The level's obstacle mirrors the straightness tests read; none means open space.
    void SetObstacles(const std::vector<PolygonCollider2DMirror>* obstacles) {
        obstacles_ = obstacles;
    }

    // The mirrors that can meet a strip from the navigator to any rope point: the pivot
    // search reads only these, with the results it would have over every mirror.
    const std::vector<PolygonCollider2DMirror>& ObstaclesNearRope(Vector2 navigatorPosition);

    void Visit(FieldVisitor& v) override;

    LayerMask layermaskObstacle;
    float lineWidth2 = 0.1f;       // world units: half the rope strip's width
    float segmentDistance = 0.1f;  // world units between the tail's points
    float hemDistance = 0.1f;      // world units: longest slide along a surface per move
    float DragDistance = 0.1f;     // world units: the step a move is cut into
    Ref<RopeNavigatorController> navigator;
    Ref<LineRenderer> line;
    bool debug = true;
    bool hasPicked = false;
    RopePoint points;
    Vector2 naviPos{0.0f, 3.0f};

private:
    int hemLayerMask = kMaskNotComputed;  // layermaskObstacle's bits, read at the first cast

    RopePoint::Point* getFirstFreePoint();
    bool isStrip(Vector2 a, Vector2 b) const;
    void PlaceNavigator(Vector2 position);
    void AppendPoint(Vector2 position);
    void RemovePoints(int fromIndex);
    void updateLength();
    void UpdateLine(int startIndex);
    void UpdatePointIndex();
    static float vector2ToAngle(Vector2 v);
    static float normalizedAngle(float angle);
    static float HitMargin(Vector2 sweep, Vector2 normal);

    const std::vector<PolygonCollider2DMirror>* obstacles_ = nullptr;
    std::vector<PolygonCollider2DMirror> nearObstacles_;  // reused by the pivot search
};
