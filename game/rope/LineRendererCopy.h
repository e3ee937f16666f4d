// LineRendererCopy: keeps the line renderer on its own object on the same points as `source`
// (copied after every frame's updates), so the rope can be drawn as a dark rim under its
// braided line.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class LineRenderer;

class LineRendererCopy : public Behaviour {
    LOODASH_COMPONENT("LineRendererCopy")

public:
    void Visit(FieldVisitor& v) override;
    void LateUpdate() override;

    Ref<LineRenderer> source;
};
