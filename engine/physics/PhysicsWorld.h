// PhysicsWorld: the one 2D physics world of the process. It holds the colliders that are in
// the world (enabled, on active objects) with their Box2D pieces in a b2DynamicTree broad
// phase, the bodies, and the contacts. Each fixed step (the frame loop's Physics phase,
// after FixedUpdate) moves bodies, re-syncs shapes with their transforms, finds overlapping
// pairs with our own pass over the tree (b2TestOverlap per candidate pair) and reports
// contacts. Queries (Physics2D) re-sync first, so they always see current transforms.
// Contact rules: a trigger contact needs at least one trigger and at least one collider
// with a body (any type); a collision contact needs two solid colliders, at least one with
// a dynamic body. Colliders on the same body never touch each other.
// Bodies move by their velocity (dynamic ones also fall by gravity); there is no collision
// response: the game drives its objects with tweens.
#pragma once

#include <box2d/b2_dynamic_tree.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/physics/ContactTracker.h"

class Collider2D;
class ColliderFixtures;
class PhysicsShape;
class Rigidbody2D;

class PhysicsWorld {
public:
    // Created on first use with its frame-loop hook; it lives as long as the process.
    static PhysicsWorld& Get();

    // A collider enters or leaves the world (its OnEnable / OnDisable). Leaving ends its
    // contacts at once with their exit callbacks: to both objects when the collider was
    // switched off, to the other object only when its own is being deactivated or destroyed
    // (whose behaviours may already have had OnDisable and OnDestroy).
    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    // A collider being freed without having left (no callbacks can run any more).
    void Forget(Collider2D* collider);
    void AddBody(Rigidbody2D* body);
    void RemoveBody(Rigidbody2D* body);

    // Brings the pieces of every collider on the masked layers (or of one collider) in line
    // with its transforms; a query needs no others.
    void SyncAll(int layerMask = -1);
    void Sync(const Collider2D* collider);
    // One fixed step: bodies move, shapes follow, contacts are reported.
    void Step(float seconds);

    const b2DynamicTree& tree() const { return tree_; }
    // What the world keeps for a collider, or null when it is not in the world.
    static const ColliderFixtures* FixturesOf(const Collider2D& collider);
    static const PhysicsShape& ShapeOf(const b2DynamicTree& tree, int proxyId);
    // Box around every piece in the world; false when the world has no piece.
    bool Bounds(b2AABB& bounds);

private:
    PhysicsWorld();
    void Remove(Collider2D* collider, ContactTracker::Notify notify);
    void MoveBodies(float seconds);
    std::map<ContactTracker::Key, ContactTracker::Touch> FindTouches() const;
    void AddTouches(const ColliderFixtures& fixtures,
                    std::map<ContactTracker::Key, ContactTracker::Touch>& touches) const;

    b2DynamicTree tree_;
    std::vector<std::unique_ptr<ColliderFixtures>> fixtures_;  // in registration order
    std::vector<Rigidbody2D*> bodies_;
    ContactTracker contacts_;
    int nextSerial_ = 1;
    bool boundsStale_ = true;
    bool hasBounds_ = false;
    b2AABB bounds_{};
    struct SyncStamp {
        unsigned long long placements = ~0ull;
        unsigned long long shapes = ~0ull;
        bool operator==(const SyncStamp&) const = default;
    };
    SyncStamp syncedAll_;
};
