// Convenience accessors of a collision record.
#include "engine/physics/Collision2D.h"

#include "engine/scene/GameObject.h"

Transform* Collision2D::transform() const {
    return gameObject ? gameObject->transform() : nullptr;
}
