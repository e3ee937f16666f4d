// Physics2D: the world-wide 2D queries and settings. Every query takes a layer mask (all
// layers by default), sees the colliders that are in the world with their current
// transforms, and also hits triggers unless queriesHitTriggers is off. Colliders of a body
// that is not simulated are skipped.
// Casts: `direction` need not be unit length; a negative distance casts backwards; the
// default distance is unlimited. A cast that starts inside a collider (or whose circle
// starts overlapping it) hits it at distance 0; see RaycastHit2D for the normal then.
// Multi-hit results hold one hit per collider, nearest first (ties in the order colliders
// entered the world); overlap results come in the order colliders entered the world.
// Bad input (non-finite numbers, a negative radius) is an error and finds nothing.
#pragma once

#include <vector>

#include "engine/base/Mathf.h"
#include "engine/base/Vector2.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

class Collider2D;

class Physics2D {
public:
    static constexpr int kAllLayers = LayerMask::kEverything;

    static Vector2 gravity() { return gravity_; }
    static void SetGravity(Vector2 gravity) { gravity_ = gravity; }
    static bool queriesHitTriggers() { return queriesHitTriggers_; }
    static void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                int layerMask = kAllLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = Mathf::Infinity,
                                                int layerMask = kAllLayers);
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction,
                                   float distance = Mathf::Infinity, int layerMask = kAllLayers);
    static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance = Mathf::Infinity,
                                                   int layerMask = kAllLayers);

    // Colliders within `radius` of `point` (touching counts); the first is the one that
    // entered the world first.
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                     int layerMask = kAllLayers);
    // A collider containing the point (its boundary included).
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);

private:
    static inline Vector2 gravity_{0.0f, -9.81f};
    static inline bool queriesHitTriggers_ = true;
};
