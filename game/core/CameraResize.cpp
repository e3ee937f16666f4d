// CameraResize: the width-fitting rule for narrow screens.
#include "game/core/CameraResize.h"

#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Transform.h"

// Start widens the main camera's view once on narrow screens and remembers the resulting size,
// which ResetOrthor later puts back, so Start has to run first.
LOODASH_REGISTER_COMPONENT(CameraResize);

namespace {
Camera* MainCamera() {
    Camera* camera = Camera::main();
    if (!camera) Debug::LogError("CameraResize: there is no main camera");
    return camera;
}
}  // namespace

void CameraResize::Visit(FieldVisitor& v) {
    Singleton<CameraResize>::Visit(v);
    v.state("orthor", orthor);
}

void CameraResize::Start() {
    Camera* camera = MainCamera();
    if (!camera) return;
    float size = camera->orthographicSize;
    float aspect = static_cast<float>(RenderSystem::screenWidth()) /
                   static_cast<float>(RenderSystem::screenHeight());
    if (aspect < kReferenceAspect) {
        // At 0.8 of the reference aspect a size of 5 becomes 6.25, and 6.25 * 0.8 = 5 keeps the
        // visible width.
        size /= aspect / kReferenceAspect;
        camera->orthographicSize = size;
    }
    // Recorded on wide screens too, where the size is unchanged.
    orthor = size;
}

void CameraResize::ResetOrthor() {
    transform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    if (Camera* camera = MainCamera()) camera->orthographicSize = orthor;
}
