// The affine map of a transform chain.
#include "engine/physics/ShapeFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

ShapeFrame ShapeFrame::Of(const Transform& transform) {
    Vector3 origin = transform.TransformPoint(Vector3::zero());
    // Subtracting the origin leaves only the axis: at (5, 0) with scale 2, right maps to (7, 0)
    // and axisX becomes (2, 0).
    Vector3 x = transform.TransformPoint(Vector3::right()) - origin;
    Vector3 y = transform.TransformPoint(Vector3::up()) - origin;
    return {Vector2(origin), Vector2(x), Vector2(y)};
}

float ShapeFrame::radiusScale() const {
    // Magnitudes ignore sign, so a mirrored scale of (-3, 2) gives 3.
    return std::max(axisX.magnitude(), axisY.magnitude());
}

bool ShapeFrame::finite() const {
    for (Vector2 v : {origin, axisX, axisY})
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    return true;
}
