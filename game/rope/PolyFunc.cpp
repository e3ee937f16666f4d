// PolyFunc: segment and strip straightness tests over the level's obstacle mirrors.
#include "game/rope/PolyFunc.h"

#include <algorithm>

namespace {
// Axis-aligned box around the strip's four corners.
struct StripBox {
    Vector2 min, max;
    bool Misses(const PolygonCollider2DMirror& mirror) const {
        return max.x < mirror.boundsMinBottom.x || min.x > mirror.boundsMaxTop.x ||
               max.y < mirror.boundsMinBottom.y || min.y > mirror.boundsMaxTop.y;
    }
};

bool AnyCross(Vector2 a, Vector2 b, const std::vector<PolygonCollider2DMirror>& colls,
              const StripBox& box) {
    for (const PolygonCollider2DMirror& mirror : colls) {
        // A mirror whose box misses the whole strip can block neither border line.
        if (!box.Misses(mirror) && mirror.isCross(a, b)) return true;
    }
    return false;
}
}  // namespace

bool PolyFunc::isStraight(Vector2 posA, Vector2 posB,
                          const std::vector<PolygonCollider2DMirror>& colls) {
    for (const PolygonCollider2DMirror& mirror : colls) {
        if (mirror.isCross(posA, posB)) return false;
    }
    return true;
}

bool PolyFunc::isStraight(Vector2 posA, Vector2 posB, float lineWidth,
                          const std::vector<PolygonCollider2DMirror>& colls) {
    // normalized() gives zero below 1e-5, so a tiny strip tests A-B twice.
    const Vector2 dir = (posB - posA).normalized();
    const Vector2 offset(-dir.y * lineWidth, dir.x * lineWidth);
    const Vector2 leftA = posA + offset, leftB = posB + offset;
    const Vector2 rightA = posA - offset, rightB = posB - offset;
    const StripBox box{{std::min({leftA.x, leftB.x, rightA.x, rightB.x}),
                        std::min({leftA.y, leftB.y, rightA.y, rightB.y})},
                       {std::max({leftA.x, leftB.x, rightA.x, rightB.x}),
                        std::max({leftA.y, leftB.y, rightA.y, rightB.y})}};
    if (AnyCross(leftA, leftB, colls, box)) return false;
    return !AnyCross(rightA, rightB, colls, box);
}
