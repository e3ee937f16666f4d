// PhysicsShape: one convex piece of a collider in world space, in the form Box2D works
// with: a circle, or a polygon of 3 to 8 corners without skin radius (so overlaps are
// exact). The Box2D shape is kept relative to a reference point near it, so that Box2D's
// float arithmetic works on small numbers wherever the piece is. Box2D aborts the process
// on degenerate, non-finite or nearly collinear input, so pieces are only made through the
// checking factories below. Also answers point tests and contact points.
#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <vector>

#include "engine/base/Vector2.h"
#include "engine/physics/ContactPoint2D.h"

class Collider2D;

class PhysicsShape {
public:
    // Largest coordinate physics accepts, in world units: far beyond any level, small
    // enough that Box2D's float arithmetic stays sound.
    static constexpr float kMaxCoordinate = 1.0e5f;

    enum class Kind { Circle, Polygon };
    // Degenerate: a sliver our checks pass but Box2D's own float hull and centroid would not.
    enum class Check { Ok, TooSmall, OutOfRange, Degenerate };

    static Check MakeCircle(Vector2 center, float radius, PhysicsShape& out);
    // Whether b2PolygonShape::Set takes these float corners without tripping one of its
    // assertions: it welds, gift-wraps and measures them in float, where corners that our
    // checks in double keep apart can merge or fall in line.
    static bool Box2DTakes(const b2Vec2* corners, int count);
    static Check MakePolygon(const std::vector<Vector2>& corners, PhysicsShape& out);

    Kind kind() const { return kind_; }
    // The Box2D shape, placed by a pure translation to the reference point.
    const b2Shape& shape() const;
    b2AABB aabb() const;
    // The reference point; corners and circle centre are given relative to it.
    Vector2 reference() const { return {placement_.p.x, placement_.p.y}; }
    float radius() const { return circle_.m_radius; }
    int cornerCount() const { return kind_ == Kind::Polygon ? polygon_.m_count : 0; }
    // Corner i relative to the reference point, counter-clockwise, and its edge's outward normal.
    Vector2 localCorner(int i) const {
        return {polygon_.m_vertices[i].x, polygon_.m_vertices[i].y};
    }
    Vector2 edgeNormal(int i) const { return {polygon_.m_normals[i].x, polygon_.m_normals[i].y}; }

    // Points on the boundary count as inside.
    bool Contains(Vector2 point) const;
    // Distance from `point` to the shape (0 inside), and the shape's point closest to it.
    float Distance(Vector2 point, Vector2& closest) const;
    bool Overlaps(const PhysicsShape& other) const;
    // Where two overlapping shapes touch; normals point from this shape to `other`.
    void AppendContactPoints(const PhysicsShape& other, std::vector<ContactPoint2D>& out) const;

    // Bookkeeping of the physics world: the collider the piece belongs to, its proxy.
    Collider2D* owner = nullptr;
    int proxyId = -1;

private:
    Kind kind_ = Kind::Circle;
    b2CircleShape circle_;  // centred on the reference point
    b2PolygonShape polygon_;
    b2Transform placement_;
};
