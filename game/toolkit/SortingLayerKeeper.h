// SortingLayerKeeper: a design-time aid that records which sorting layer and order the
// object's mesh renderer is authored with. The running game has no use for it, so it removes
// itself when its object is created.
#pragma once

#include <string>

#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Behaviour.h"

class SortingLayerKeeper : public Behaviour {
    LOODASH_COMPONENT("SortingLayerKeeper")

public:
    void Visit(FieldVisitor& v) override;
    void Awake() override { Object::Destroy(this); }

    std::string SortingLayerName = "Default";
    int SortingOrder = 0;
};
