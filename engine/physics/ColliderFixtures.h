// ColliderFixtures: what the physics world keeps for one collider while it is in the world:
// its convex pieces in world space, each a proxy of the broad-phase tree; the local
// placement of every transform up its chain and the shape version the pieces were built
// for; and the attached body. Staleness is found by comparing those local values, which is
// far cheaper than recomputing world placements before every query.
#pragma once

#include <box2d/b2_dynamic_tree.h>

#include <array>
#include <string>
#include <vector>

#include "engine/base/Quaternion.h"
#include "engine/base/Vector3.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/scene/Ref.h"

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

class ColliderFixtures {
public:
    ColliderFixtures(Collider2D* collider, int serial);

    Collider2D* collider() const { return collider_; }
    const GameObject* object() const { return object_; }
    // Registration order: breaks ties in queries and orders overlap results.
    int serial() const { return serial_; }
    const std::vector<PhysicsShape>& shapes() const { return shapes_; }
    // The attached body as of the last refresh.
    Rigidbody2D* body() const { return body_.get(); }
    // False while the attached body is not simulated: then queries and contacts skip it.
    bool simulated() const;

    // The collider's authored shape changed: rebuild at the next sync.
    void MarkShapeChanged() {
        shapeChanged_ = true;
        ++shapeVersion_;
    }
    // Grows whenever any collider's shape changes or a collider joins the world.
    static unsigned long long shapeVersion() { return shapeVersion_; }
    // Whether the pieces no longer match the collider's shape or its transforms. This runs
    // for every collider before every query, so it touches as little memory as it can.
    bool IsStale() const;
    // Builds the pieces anew and moves or replaces their proxies in `tree`.
    void Rebuild(b2DynamicTree& tree);
    void RemoveFrom(b2DynamicTree& tree);
    void RefreshBody();

private:
    struct Link {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    // Most chains are short: their links live here, deeper ones spill over.
    static constexpr size_t kNearLinks = 3;

    static bool Matches(const Transform& transform, const Link& link);
    const Link& LinkAt(size_t i) const {
        return i < kNearLinks ? nearLinks_[i] : farLinks_[i - kNearLinks];
    }
    void RecordChain();
    std::string BuildShapes(std::vector<PhysicsShape>& out) const;
    // Logs a rejected shape once per change rather than once per re-sync.
    void Report(const std::string& error);
    void Place(std::vector<PhysicsShape> next, b2DynamicTree& tree);

    // What IsStale reads comes first.
    const GameObject* object_;
    bool shapeChanged_ = true;
    static inline unsigned long long shapeVersion_ = 0;
    size_t depth_ = 0;
    std::array<Link, kNearLinks> nearLinks_{};
    std::vector<Link> farLinks_;

    Collider2D* collider_;
    int serial_;
    std::vector<PhysicsShape> shapes_;
    unsigned builtVersion_ = 0;
    std::string reportedError_;
    unsigned reportedVersion_ = 0;
    Ref<Rigidbody2D> body_;
};
