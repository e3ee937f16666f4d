// HomeAdmissionPoint: the distance test against the point's own position.
#include "game/rope/HomeAdmissionPoint.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Transform.h"

// Answers whether a world position falls in a circle around this object, measured in x and y only,
// so depth plays no part.
LOODASH_REGISTER_COMPONENT(HomeAdmissionPoint);

void HomeAdmissionPoint::Visit(FieldVisitor& v) {
    v("admissionRadius", admissionRadius);
}

Vector2 HomeAdmissionPoint::Position() {
    const Vector3 p = transform()->position();
    return {p.x, p.y};
}

// The edge counts as inside: with radius 0.5 and the point at (1, 2), (1.5, 2) fits and (1.6, 2)
// does not.
bool HomeAdmissionPoint::isFit(Vector2 worldPosition) {
    return Vector2::Distance(worldPosition, Position()) <= admissionRadius;
}
