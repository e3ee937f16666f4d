// SingleObjectDrag: hit test on the own collider and the drag handler.
#include "game/toolkit/SingleObjectDrag.h"

#include "engine/base/Debug.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

// Lets a finger that lands on the object's collider drag the object. Awake joins the base class's
// registry, looks up the collider and installs the handler that Forward runs once isMatch has
// accepted the finger. The hit test and each drag step share one screen-to-world mapping.
void SingleObjectDrag::Awake() {
    SubMultipleTouchController::Awake();
    colliders = GetComponent<Collider2D>();
    registerNewTouch = [this](MultipleTouchController::Touch& touch) {
        touch.onTouchStart.Add([](Vector2) {});
        touch.onTouchEnd.Add([](Vector2) {});
        // The handler holds a Ref instead of `this`, so a drag reported after the object is gone
        // moves nothing.
        Ref<GameObject> self(gameObject());
        touch.onDragging.Add([self](Vector2 position) {
            Vector3 world;
            if (self && ScreenToWorld(position, world)) self->transform()->SetPosition(world);
        });
    };
}

bool SingleObjectDrag::isMatch(Vector2 screenPosition) {
    Vector3 world;
    return colliders && ScreenToWorld(screenPosition, world) &&
           colliders->OverlapPoint(Vector2(world.x, world.y));
}

bool SingleObjectDrag::ScreenToWorld(Vector2 screenPosition, Vector3& world) {
    Camera* camera = Camera::main();
    if (!camera) {
        Debug::LogError("SingleObjectDrag: no main camera to map the touch");
        return false;
    }
    world = camera->ScreenToWorldPoint(Vector3(screenPosition.x, screenPosition.y, 0.0f));
    world.z = 0.0f;
    return true;
}
