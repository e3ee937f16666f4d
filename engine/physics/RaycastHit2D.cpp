// Convenience accessors of a cast result.
#include "engine/physics/RaycastHit2D.h"

#include "engine/physics/Collider2D.h"

Transform* RaycastHit2D::transform() const {
    return collider ? collider->transform() : nullptr;
}
