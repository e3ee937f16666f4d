// RopeController: rope moves, pivot search, re-lay and collide-and-slide, in 32-bit floats
// so recorded level solutions replay to the same rope.
#include "game/rope/RopeController.h"

#include "engine/reflect/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Debug.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "game/rope/PolyFunc.h"
#include "game/toolkit/FuncMath.h"

// Drags one end of a rope through a level while the rope bends around obstacles. A move enters at
// SetNavigatorPosition, which asks GetHemPosition for a reachable spot, walks the navigator there
// in short steps and re-lays the tail after each one; lengths and the drawn line are updated once
// at the end. The pivot search reads the navigator's transform and the point list, so the
// navigator is placed before each search. Init must come before the first move, because a rope
// without points cannot be moved.
LOODASH_REGISTER_COMPONENT(RopeController);

namespace {
constexpr float kDegToRad = 3.14159265f / 180.0f;
// Used when no obstacle list is set. It has static lifetime because ObstaclesNearRope hands out a
// reference to it.
const std::vector<PolygonCollider2DMirror> kNoObstacles;
}  // namespace

void RopeController::Visit(FieldVisitor& v) {
    v("layermaskObstacle", layermaskObstacle);
    v("lineWidth2", lineWidth2);
    v("segmentDistance", segmentDistance);
    v("hemDistance", hemDistance);
    v("DragDistance", DragDistance);
    v("navigator", navigator);
    v("line", line);
    v("debug", debug);
    v.state("hasPicked", hasPicked);
    v.state("naviPos", naviPos);
}

// The navigator's position before the move becomes the rope's fixed first point. It has to be
// appended first, since SetNavigatorPosition refuses to move a rope with no points.
void RopeController::Init(Vector2 navigatorPosition) {
    AppendPoint(GetNavigatorPosition());
    UpdatePointIndex();
    SetNavigatorPosition(navigatorPosition);
}

Vector2 RopeController::GetNavigatorPosition() {
    if (!navigator) {
        Debug::LogError("RopeController: the rope has no navigator");
        return Vector2::zero();
    }
    const Vector3 p = navigator->CacheTransform()->position();
    return {p.x, p.y};
}

void RopeController::PlaceNavigator(Vector2 position) {
    if (navigator) navigator->CacheTransform()->SetPosition(Vector3(position.x, position.y, 0.0f));
}

// Tests every obstacle, not the near list: the end of a move can lie outside the box that the near
// list is built for.
bool RopeController::isStrip(Vector2 a, Vector2 b) const {
    return PolyFunc::isStraight(a, b, lineWidth2, obstacles_ ? *obstacles_ : kNoObstacles);
}

void RopeController::SetNavigatorPosition(Vector2 worldPosition) {
    // Keeps the requested position even when the move below is refused or stops short.
    naviPos = worldPosition;
    if (!navigator || points.points.empty()) {
        Debug::LogError("RopeController: SetNavigatorPosition before Init or without navigator");
        return;
    }
    const Vector2 start = GetNavigatorPosition();
    // The swept circle is a fifth wider than the rope's half-width, 0.12 for a lineWidth2 of 0.1,
    // so the navigator stops with room left for the strip tests.
    const Vector2 hem = GetHemPosition(start, lineWidth2 * 1.2f, worldPosition, hemDistance);
    if (!isStrip(start, hem)) return;
    RopePoint::Point* pivot = getFirstFreePoint();
    int first = pivot ? pivot->index : 0;
    const Vector2 dir = (hem - start).normalized();
    const float len = (hem - start).magnitude();
    // With a DragDistance of 0.1, a move of 0.25 stops at 0.1 and 0.2 here and is finished by the
    // placement after the loop. One long jump could pass a corner the rope should catch on.
    // DragDistance must be above zero for the loop to advance.
    for (float s = DragDistance; s < len; s += DragDistance) {
        PlaceNavigator(start + dir * s);
        pivot = getFirstFreePoint();
        RePositionPoint(pivot);
        // The pivot outlives the re-lay, which removes only points later in the list. The lowest
        // pivot index of the move marks where the line has to be rewritten from.
        if (pivot) first = std::min(first, pivot->index);
    }
    PlaceNavigator(hem);
    pivot = getFirstFreePoint();
    if (pivot) first = std::min(first, pivot->index);
    RePositionPoint(pivot);
    // Lengths come first because UpdateLine scrolls the texture by totalLength.
    updateLength();
    UpdateLine(first);
}

// The mirrors whose boxes meet the box around the whole rope and the navigator, widened by
// more than a strip's half-width: every strip the pivot search tests lies inside that box,
// and PolyFunc skips a mirror whose box misses the strip's, so the others cannot change a
// result. Far obstacles then cost nothing per rope point.
const std::vector<PolygonCollider2DMirror>& RopeController::ObstaclesNearRope(
    Vector2 navigatorPosition) {
    const std::vector<PolygonCollider2DMirror>& all = obstacles_ ? *obstacles_ : kNoObstacles;
    Vector2 min = navigatorPosition, max = navigatorPosition;
    for (const auto& point : points.points) {
        const Vector2 p = point->position;
        if (std::isnan(p.x) || std::isnan(p.y)) return all;  // a NaN would not widen the box
        min = Vector2(std::min(min.x, p.x), std::min(min.y, p.y));
        max = Vector2(std::max(max.x, p.x), std::max(max.y, p.y));
    }
    // More than the half-width, with room for the rounding of far-off strip corners.
    const float reach =
        std::max({std::fabs(min.x), std::fabs(min.y), std::fabs(max.x), std::fabs(max.y)});
    const float margin = std::fabs(lineWidth2) * 1.01f + reach * 1e-5f + 1e-3f;
    min -= Vector2(margin, margin);
    max += Vector2(margin, margin);
    auto misses = [&](const PolygonCollider2DMirror& mirror) {
        return max.x < mirror.boundsMinBottom.x || min.x > mirror.boundsMaxTop.x ||
               max.y < mirror.boundsMinBottom.y || min.y > mirror.boundsMaxTop.y;
    };
    // With nothing far away the full list is returned uncopied. Otherwise the result is a shared
    // buffer that the next call overwrites, so the reference must not be kept.
    if (std::none_of(all.begin(), all.end(), misses)) return all;
    nearObstacles_.clear();
    for (const PolygonCollider2DMirror& mirror : all)
        if (!misses(mirror)) nearObstacles_.push_back(mirror);
    return nearObstacles_;
}

// Walks from the rope's end towards its start until a point has no clear strip to the navigator,
// and returns the point after it. If points 3 and 4 are clear and 2 is blocked, the pivot is 3.
// Null means the last point itself is blocked or the rope is empty.
RopePoint::Point* RopeController::getFirstFreePoint() {
    const Vector2 navigatorPosition = GetNavigatorPosition();
    const std::vector<PolygonCollider2DMirror>& near = ObstaclesNearRope(navigatorPosition);
    auto& list = points.points;
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        if (!PolyFunc::isStraight(navigatorPosition, list[i]->position, lineWidth2, near)) {
            return i + 1 < static_cast<int>(list.size()) ? list[i + 1].get() : nullptr;
        }
    }
    return list.empty() ? nullptr : list.front().get();
}

void RopeController::RePositionPoint(RopePoint::Point* firstFreePoint) {
    if (!firstFreePoint) return;
    if (firstFreePoint->index > 0) points.points[firstFreePoint->index - 1]->isCollided = true;
    RePositionFreePoint(firstFreePoint);
    UpdatePointIndex();
}

// Lays the points after the pivot straight towards the navigator, reusing existing ones first. For
// a navigator 0.25 away and a segmentDistance of 0.1 they sit at 0, 0.1, 0.2 and then on the
// navigator, so the first one shares the pivot's position.
void RopeController::RePositionFreePoint(RopePoint::Point* firstFreePoint) {
    const Vector2 start = firstFreePoint->position;
    const Vector2 end = GetNavigatorPosition();
    const float c = (end - start).magnitude();
    const Vector2 u = c > 1e-5f ? (end - start) / c : Vector2::zero();
    auto& list = points.points;
    int k = 1;
    for (; firstFreePoint->index + k < static_cast<int>(list.size()); ++k) {
        const int position = firstFreePoint->index + k;
        RopePoint::Point& q = *list[position];
        const float d = segmentDistance * static_cast<float>(k - 1);
        q.isCollided = false;
        // The first point that would overshoot is put on the navigator and ends the rope; the
        // surplus is dropped.
        if (d > c) {
            q.position = end;
            RemovePoints(position + 1);
            return;
        }
        q.position = start + u * d;
    }
    // The old tail was too short, so k carries on with the same spacing. segmentDistance must be
    // above zero for this loop to end.
    for (; segmentDistance * static_cast<float>(k - 1) <= c; ++k) {
        AppendPoint(start + u * (segmentDistance * static_cast<float>(k - 1)));
    }
    AppendPoint(end);
}

void RopeController::AppendPoint(Vector2 position) {
    auto point = std::make_unique<RopePoint::Point>();
    point->index = static_cast<int>(points.points.size());
    point->position = position;
    points.points.push_back(std::move(point));
}

void RopeController::RemovePoints(int fromIndex) {
    auto& list = points.points;
    while (static_cast<int>(list.size()) > fromIndex)
        list.pop_back();
}

// The first point keeps its initial lengths of 0, so pointDistance grows from 0 to totalLength
// along the rope.
void RopeController::updateLength() {
    auto& list = points.points;
    float sum = 0.0f;
    for (size_t i = 1; i < list.size(); ++i) {
        list[i]->segmentLength = (list[i - 1]->position - list[i]->position).magnitude();
        sum += list[i]->segmentLength;
        list[i]->pointDistance = sum;
    }
    points.totalLength = sum;
}

void RopeController::UpdateLine(int startIndex) {
    LineRenderer* renderer = line.get();
    if (!renderer) {
        Debug::LogError("RopeController: the rope has no line to draw");
        return;
    }
    const auto& list = points.points;
    const int count = static_cast<int>(list.size());
    renderer->SetPositionCount(count);
    if (count == 0) return;
    renderer->SetPosition(0, Vector3(list[0]->position.x, list[0]->position.y, 0.0f));
    for (int i = std::max(startIndex, 1); i < count; ++i) {
        renderer->SetPosition(i, Vector3(list[i]->position.x, list[i]->position.y, 0.0f));
    }
    // Scrolling by the rope's length keeps the texture fixed to the rope's start.
    const Material::Texture& texture = renderer->material.mainTexture;
    const float height = static_cast<float>(texture.height);
    const float width = static_cast<float>(texture.width);
    const float m = renderer->widthMultiplier;
    // The divisions amount to length * height / width / widthMultiplier: a length of 4, a texture
    // 64 wide and 32 high and a multiplier of 0.2 give -10.
    renderer->material.mainTextureOffset =
        Vector2(-points.totalLength / (1.0f / ((height / width) / m)), 0.0f);
}

void RopeController::UpdatePointIndex() {
    auto& list = points.points;
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->index = static_cast<int>(i);
}

// Gap to leave before a surface: 0.01 for a head-on hit, rising to 0.2 for a grazing one. At 60
// degrees from the normal k is 0.5 and the gap 0.105. Folding the angle makes the sign of either
// vector irrelevant, and a zero vector counts as head-on.
float RopeController::HitMargin(Vector2 sweep, Vector2 normal) {
    const float root = std::sqrt(sweep.sqrMagnitude() * normal.sqrMagnitude());
    float theta = 0.0f;
    if (root >= 1e-15f) {
        theta = std::acos(std::clamp(Vector2::Dot(sweep, normal) / root, -1.0f, 1.0f)) * 57.29578f;
    }
    const float folded = theta < 90.0f ? theta : 180.0f - theta;
    const float k = std::sin((90.0f - folded) * kDegToRad);
    return 0.2f + (0.01f - 0.2f) * std::clamp(k, 0.0f, 1.0f);
}

Vector2 RopeController::GetHemPosition(Vector2 from, float radius, Vector2 to, float hem) {
    // The mask is cached, so a later change to layermaskObstacle does not reach the casts.
    if (hemLayerMask == kMaskNotComputed) hemLayerMask = layermaskObstacle.value();
    const Vector2 delta = to - from;
    const float distance = delta.magnitude();
    const RaycastHit2D hit = Physics2D::CircleCast(from, radius, delta, distance, hemLayerMask);
    if (!hit) return to;
    const Vector2 n = hit.normal;
    const Vector2 c = hit.centroid;
    const float m1 = std::min(HitMargin(delta, n), distance);
    const Vector2 hemPoint = c + (from - c).normalized() * m1;
    const Vector2 rest = to - hemPoint;
    const float restLength = rest.magnitude();
    // With t from 0 to 180 the remaining motion presses into the surface; above that it leads away
    // and needs no slide. On a floor with normal (0, 1) and motion towards (1, -1), t is 270 - 315
    // + 90 = 45, and its cosine gives the share along the tangent (1, 0).
    const float t = normalizedAngle(vector2ToAngle(-n) - vector2ToAngle(rest) + 90.0f);
    if (t > 180.0f) return to;
    const float q = restLength * std::cos(t * kDegToRad);
    const float slide = std::min(hem, std::fabs(q)) * static_cast<float>(FuncMath::laydau(q));
    const Vector2 u(n.y, -n.x);
    const Vector2 tangent = u.normalized();
    // A negative slide is swept along -tangent so it never ends inside an obstacle unseen.
    const Vector2 sweepDirection = slide >= 0.0f ? tangent : -tangent;
    const RaycastHit2D second =
        Physics2D::CircleCast(hemPoint, radius, sweepDirection, std::fabs(slide), hemLayerMask);
    if (!second) return hemPoint + tangent * slide;
    // The slide met a second surface, so it stops short of that one too.
    const float m2 = std::min(HitMargin(u, second.normal), restLength);
    return second.centroid + (hemPoint - second.centroid).normalized() * m2;
}

// Counter-clockwise angle from the x axis in degrees, from 0 up to but not including 360: (0, 1)
// gives 90 and (0, -1) gives 270.
float RopeController::vector2ToAngle(Vector2 v) {
    float a = std::atan2(v.x, v.y) * 57.29578f;
    if (v.x < 0.0f) a += 360.0f;
    float result = 90.0f - a;
    if (result < 0.0f) result += 360.0f;
    return result;
}

float RopeController::normalizedAngle(float angle) {
    float a = std::fmod(angle, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a;
}

// Returns the points as last drawn, not the live point list; empty without a renderer.
std::vector<Vector3> RopeController::GetPositions() const {
    std::vector<Vector3> result;
    if (const LineRenderer* renderer = line.get()) {
        for (int i = 0; i < renderer->positionCount(); ++i)
            result.push_back(renderer->GetPosition(i));
    }
    return result;
}

float RopeController::GetWidth() const {
    const LineRenderer* renderer = line.get();
    return renderer ? renderer->startWidth : 0.0f;
}
