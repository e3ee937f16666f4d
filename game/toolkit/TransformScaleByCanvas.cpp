// TransformScaleByCanvas: the one-time scale.
#include "game/toolkit/TransformScaleByCanvas.h"

#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"

// Multiplies the object's local scale once, in Awake, by reference height over actual canvas
// height.
LOODASH_REGISTER_COMPONENT(TransformScaleByCanvas);

void TransformScaleByCanvas::Awake() {
    const CanvasScaler* scaler = canvas ? canvas->GetComponent<CanvasScaler>() : nullptr;
    const RectTransform* canvasRect = canvas ? canvas->rectTransform() : nullptr;
    const float height = canvasRect ? canvasRect->rect().height : 0.0f;
    // Also keeps a zero height out of the division below; the scale then stays as authored.
    if (!scaler || height <= 0.0f) {
        Debug::LogError("TransformScaleByCanvas on '" + name() +
                        "' needs a laid-out canvas with a canvas scaler");
        return;
    }
    // A reference height of 1920 on a canvas 1600 high multiplies the scale by 1.2.
    transform()->SetLocalScale(transform()->localScale() *
                               (scaler->referenceResolution().y / height));
}
