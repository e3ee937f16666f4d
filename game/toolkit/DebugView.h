// DebugView: holds the UI text element that debug read-outs write to; without one set, it
// takes the Text on its own object when the object is created. No behaviour of its own.
#pragma once

#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

class DebugView : public Behaviour {
    LOODASH_COMPONENT("DebugView")

public:
    void Visit(FieldVisitor& v) override { v("text", text); }
    void Awake() override;

    Ref<Text> text;
};
