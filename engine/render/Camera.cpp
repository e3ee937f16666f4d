// Camera: orthographic projection between world units and logical screen pixels.
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

// Projects points between world, viewport and screen space, and picks the main camera. Conversions
// go through the viewport, where 0 to 1 spans the visible area: the two viewport methods hold the
// maths, based on the transform position, orthographicSize and aspect, and the screen methods
// scale by the pixel size from RenderSystem. The constructor and destructor keep the shared alive_
// list in step with the cameras that exist, and main() filters that list before it falls back on a
// scene search.
LOODASH_REGISTER_COMPONENT(Camera);

void Camera::Visit(FieldVisitor& v) {
    v("orthographicSize", orthographicSize);
    v("backgroundColor", backgroundColor);
}

Camera::Camera() {
    alive_.push_back(this);
}

Camera::~Camera() {
    std::erase(alive_, this);
}

// An enabled camera still fails here when an ancestor is inactive or its scene is not among the
// loaded ones. gameObject() is tested first because the lines below dereference it.
bool Camera::isFindableAndEnabled() const {
    if (!enabled() || !gameObject()) return false;
    for (const GameObject* g = gameObject(); g; g = g->parentObject())
        if (!g->activeInHierarchy()) return false;
    const std::vector<Scene*> loaded = SceneManager::LoadedScenes();
    return std::find(loaded.begin(), loaded.end(), gameObject()->scene()) != loaded.end();
}

// Callers ask every frame. The answer only depends on the order of the scene search when two
// cameras qualify and no single one of them is tagged; one camera (the usual case) or one
// tagged camera settles it without walking every object of every scene.
Camera* Camera::main() {
    Camera* candidate = nullptr;
    Camera* tagged = nullptr;
    int candidates = 0;
    int taggedCount = 0;
    for (Camera* camera : alive_) {
        if (!camera->isFindableAndEnabled()) continue;
        ++candidates;
        candidate = camera;
        if (camera->CompareTag("MainCamera")) {
            ++taggedCount;
            tagged = camera;
        }
    }
    // With no candidate this returns null, so callers must handle a missing main camera.
    if (candidates <= 1) return candidate;
    if (taggedCount == 1) return tagged;
    Camera* first = nullptr;
    for (Camera* camera : FindObjectsOfType<Camera>()) {
        if (!camera->enabled()) continue;
        if (camera->CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

int Camera::pixelWidth() const {
    return RenderSystem::screenWidth();
}

int Camera::pixelHeight() const {
    return RenderSystem::screenHeight();
}

// The view is 2 * orthographicSize units tall, so 720 pixels at size 5 give 72 pixels per unit.
float Camera::pixelsPerUnit() const {
    return static_cast<float>(pixelHeight()) / (2.0f * orthographicSize);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(Vector3(screen.x / static_cast<float>(pixelWidth()),
                                        screen.y / static_cast<float>(pixelHeight()), screen.z));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 viewport = WorldToViewportPoint(world);
    return {viewport.x * static_cast<float>(pixelWidth()),
            viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

// Remaps 0..1 to -1..1 around the centre. At size 5 and aspect 1.6 the half width is 8, so
// viewport x 0.75 lands 0.5 * 8 = 4 units to the right.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector3 centre = transform()->position();
    float halfHeight = orthographicSize;
    float halfWidth = orthographicSize * aspect();
    return {centre.x + (viewport.x * 2.0f - 1.0f) * halfWidth,
            centre.y + (viewport.y * 2.0f - 1.0f) * halfHeight, centre.z + viewport.z};
}

// Inverse of ViewportToWorldPoint, so the two must change together: 4 units right gives (4 / 8 +
// 1) * 0.5 = 0.75.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 centre = transform()->position();
    float halfHeight = orthographicSize;
    float halfWidth = orthographicSize * aspect();
    return {((world.x - centre.x) / halfWidth + 1.0f) * 0.5f,
            ((world.y - centre.y) / halfHeight + 1.0f) * 0.5f, world.z - centre.z};
}

Vector2 Camera::WorldToScreen(Vector3 world) const {
    Vector3 screen = WorldToScreenPoint(world);
    return {screen.x, screen.y};
}
