// CanvasAdapter: chooses how a UI canvas scales with the screen — it follows the height on
// screens wider than 9:16 (tablets) and the width on narrower ones (tall phones), so the
// layout never leaves the screen — and gives the canvas the main camera.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

class CanvasAdapter : public Behaviour {
    LOODASH_COMPONENT("CanvasAdapter")

public:
    static constexpr float kReferenceAspect = 0.5625f;  // 9:16

    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

private:
    Ref<CanvasScaler> canvasScaler;
    Ref<Canvas> canvas;
    float width = 0.0f;
    float height = 0.0f;
};
