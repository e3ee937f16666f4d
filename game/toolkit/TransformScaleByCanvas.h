// TransformScaleByCanvas: when the object is created, scales it by how much taller the
// canvas's reference resolution is than the canvas itself, so world-space art placed for the
// reference layout keeps its size against the UI.
#pragma once

#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"

class TransformScaleByCanvas : public Behaviour {
    LOODASH_COMPONENT("TransformScaleByCanvas")

public:
    void Visit(FieldVisitor& v) override { v("canvas", canvas); }
    void Awake() override;

    Ref<Canvas> canvas;
};
