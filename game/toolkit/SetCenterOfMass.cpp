// SetCenterOfMass: the marker's position in the body's local coordinates.
#include "game/toolkit/SetCenterOfMass.h"

#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

// Awake converts the marker's world position to the body's local space, sets it once and removes
// this component, so later marker movement has no effect.
LOODASH_REGISTER_COMPONENT(SetCenterOfMass);

void SetCenterOfMass::Visit(FieldVisitor& v) {
    v("body", body);
    v("centerOfMass", centerOfMass);
}

void SetCenterOfMass::Awake() {
    if (!body) body = GetComponent<Rigidbody2D>();
    if (body && !centerOfMass)
        Debug::LogError("SetCenterOfMass on '" + name() + "' has no centre-of-mass marker");
    if (body && centerOfMass) {
        const Vector3 local = body->transform()->InverseTransformPoint(centerOfMass->position());
        body->SetCenterOfMass({local.x, local.y});
    }
    // Destroys only the component, and does so even when nothing was set.
    Object::Destroy(this);
}
