// CollisionCallback2D: the Viewless filter on the first touch.
#include "game/toolkit/CollisionCallback2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

// Looks for a marker on the other collider before reporting a new contact.
LOODASH_REGISTER_COMPONENT(CollisionCallback2D);

void CollisionCallback2D::OnCollisionEnter2D(const Collision2D& collision) {
    // The search climbs from the other collider through its parents; without a collider there is
    // no marker, so the contact is reported.
    const auto* marker = collision.collider
                             ? collision.collider->GetComponentInParent<CollisionCallback2D>()
                             : nullptr;
    if (marker && marker->Viewless) return;
    onCollideEnter.Invoke(gameObject(), collision);
}
