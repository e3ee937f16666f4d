// Collider2D: the base of the 2D collider kinds. An enabled collider on an active object is
// in the physics world: queries find it and it takes part in contacts. Its shape follows
// its transform chain (position, rotation, lossy scale, tweens included) and is brought up
// to date before every query and fixed step. A collider that is disabled, deactivated or
// destroyed leaves the world at once and ends its contacts at once, so the exit callbacks
// run right then (PhysicsWorld::Unregister says who hears them).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/scene/Behaviour.h"

class ColliderFixtures;
class PhysicsShape;
class Rigidbody2D;
struct ShapeFrame;

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    // Contacts change kind at the next fixed step.
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);

    // The body on this object or the nearest parent that has one, or null.
    Rigidbody2D* attachedRigidbody() const;
    // World box around the collider as placed now; empty at the transform's position when
    // the collider has no shape in the world.
    Rect bounds() const;
    // Whether a world point lies in or on the collider; false while it is out of the world.
    bool OverlapPoint(Vector2 point) const;
    // How many convex pieces the collider has in the world now (0 for a rejected shape).
    int shapeCount() const;

    void Visit(FieldVisitor& visitor) override;
    void OnEnable() final;
    void OnDisable() final;

    // For the physics world: the collider's pieces placed by `frame`. Returns why the
    // authored shape cannot be built, or "" (a shape too small to matter just adds nothing).
    virtual std::string BuildShapes(const ShapeFrame& frame,
                                    std::vector<PhysicsShape>& out) const = 0;
    // Counts changes of the authored shape, so that the world knows when to rebuild.
    unsigned shapeVersion() const { return shapeVersion_; }

protected:
    void MarkShapeChanged();
    // Adds a checked piece; a piece outside the physics range is an error.
    static std::string AddCircle(Vector2 center, float radius, std::vector<PhysicsShape>& out);
    static std::string AddPolygon(const std::vector<Vector2>& corners,
                                  std::vector<PhysicsShape>& out);
    static bool IsFinite(Vector2 v);

private:
    friend class PhysicsWorld;
    // What the physics world keeps for this collider while it is in the world.
    ColliderFixtures* fixtures_ = nullptr;
    bool isTrigger_ = false;
    Vector2 offset_;
    unsigned shapeVersion_ = 0;
};
