// CanvasAdapter: the width-or-height match from the screen's aspect.
#include "game/core/CanvasAdapter.h"

#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

// Both steps read sibling components on the canvas object: Awake measures the screen and sets the
// scaler, Start attaches the camera. The screen is measured once, so a later change of its size is
// not followed.
LOODASH_REGISTER_COMPONENT(CanvasAdapter);

void CanvasAdapter::Visit(FieldVisitor& v) {
    v.state("canvasScaler", canvasScaler);
    v.state("canvas", canvas);
    v.state("width", width);
    v.state("height", height);
}

void CanvasAdapter::Awake() {
    height = static_cast<float>(RenderSystem::screenHeight());
    width = static_cast<float>(RenderSystem::screenWidth());
    canvasScaler = GetComponent<CanvasScaler>();
    if (!canvasScaler) {
        Debug::LogError("CanvasAdapter on '" + name() + "' has no CanvasScaler beside it");
        return;
    }
    // A 1536 x 2048 screen gives 0.75 and matches the height (1); 1080 x 2400 gives 0.45 and
    // matches the width (0), as does exactly 9:16.
    canvasScaler->SetMatchWidthOrHeight(width / height > kReferenceAspect ? 1.0f : 0.0f);
}

void CanvasAdapter::Start() {
    canvas = GetComponent<Canvas>();
    if (!canvas) {
        Debug::LogError("CanvasAdapter on '" + name() + "' has no Canvas beside it");
        return;
    }
    canvas->SetWorldCamera(Camera::main());
}
