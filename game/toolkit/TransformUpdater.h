// TransformUpdater: makes its object a placeholder for `template`. When the object is
// created, either a copy of the template becomes its child at the local origin (UpdateAsChild;
// the updater then removes itself), or a copy takes the placeholder's place — parent, local
// position, optionally local scale, name and sibling position — and the placeholder is
// destroyed, so the scene order stays as authored.
#pragma once

#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class TransformUpdater : public Behaviour {
    LOODASH_COMPONENT("TransformUpdater")

public:
    void Visit(FieldVisitor& v) override;
    void Awake() override;

    bool UpdateAsChild = false;
    bool UpdateScale = false;
    Ref<Transform> templateTransform;  // "template" in assets

private:
    void AddAsChild();
    void ReplacePlaceholder();
};
