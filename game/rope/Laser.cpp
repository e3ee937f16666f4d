// RopeRescue::Laser: the per-frame beam cast.
#include "game/rope/Laser.h"

#include <cmath>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/base/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/rope/CharacterController.h"

namespace RopeRescue {

// Casts the beam anew each frame and lets it act on the closest thing in its way. Start checks the
// references and gives the line its two points; Update then writes point 0, casts, and has point 1
// set either by HitActivation for the nearest hit or by itself at the free length.
LOODASH_REGISTER_COMPONENT(Laser);

namespace {
constexpr float kDegToRad = 3.14159265f / 180.0f;
}

void Laser::Visit(FieldVisitor& v) {
    v("pointStart", pointStart);
    v("lineRenderer", lineRenderer);
    v("layerMaskBlockLaser", layerMaskBlockLaser);
    v("hitVfx", hitVfx);
    v("playSound", playSound);
}

void Laser::Start() {
    if (!pointStart || !lineRenderer) {
        Debug::LogError("RopeRescue.Laser on '" + gameObject()->name() +
                        "' needs a pointStart and a lineRenderer");
        SetEnabled(false);
        return;
    }
    // Update and HitActivation write points 0 and 1, so the line needs at least two; a line with
    // more keeps its count.
    if (lineRenderer->positionCount() < 2) lineRenderer->SetPositionCount(2);
    lineRenderer->SetPosition(0, pointStart->position());
}

void Laser::Update() {
    if (!pointStart || !lineRenderer) return;
    // An angle of 0 casts along +x and 90 along +y.
    const float angle = transform()->localEulerAngles().z * kDegToRad;
    const Vector2 dir(std::cos(angle), std::sin(angle));
    const Vector3 origin = pointStart->position();
    lineRenderer->SetPosition(0, origin);
    const std::vector<RaycastHit2D> hits = Physics2D::RaycastAll(
        Vector2(origin.x, origin.y), dir, Mathf::Infinity, layerMaskBlockLaser.value());
    if (!hits.empty()) {
        HitActivation(Nearest(hits, origin));
        return;
    }
    lineRenderer->SetPosition(1, origin + Vector3(dir.x, dir.y, 0.0f) * kFreeBeamLength);
}

// The first of equally near hits wins.
RaycastHit2D Laser::Nearest(const std::vector<RaycastHit2D>& hits, Vector3 origin) {
    // The list must not be empty, which Update checks before the call. Each hit is compared, so
    // the order in which the cast returns them does not matter.
    const RaycastHit2D* nearest = &hits.front();
    // Hits are placed at z 0 while the origin keeps its own z; that adds the same depth to each
    // distance and leaves their ranking unchanged.
    float best = Vector3::Distance(origin, Vector3(nearest->point.x, nearest->point.y, 0.0f));
    for (const RaycastHit2D& hit : hits) {
        const float d = Vector3::Distance(origin, Vector3(hit.point.x, hit.point.y, 0.0f));
        if (d < best) {
            best = d;
            nearest = &hit;
        }
    }
    return *nearest;
}

void Laser::HitActivation(const RaycastHit2D& hit) {
    const Vector3 end(hit.point.x, hit.point.y, 0.0f);
    lineRenderer->SetPosition(1, end);
    if (hitVfx) hitVfx->SetPosition(end);
    // Whatever the beam hits ends it, but only an object tagged Player can go on to die.
    if (!hit.collider->gameObject()->CompareTag("Player")) return;
    // Another mode's player in the beam has no rope character to kill.
    if (auto* character = hit.collider->gameObject()->GetComponent<CharacterController>())
        character->Die();
}

}  // namespace RopeRescue
