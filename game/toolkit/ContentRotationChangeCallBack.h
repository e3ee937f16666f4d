// ContentRotationChangeCallBack: runs `onChange` with itself each frame in which the object's
// world rotation differs from the frame before (never in its first frame).
#pragma once

#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "game/toolkit/TransformChangeCallBack.h"

class ContentRotationChangeCallBack
    : public TransformChangeCallBack<ContentRotationChangeCallBack, Quaternion> {
    LOODASH_COMPONENT("ContentRotationChangeCallBack")

public:
    void Visit(FieldVisitor& v) override { v.state("lastRotation", last_); }

protected:
    Quaternion Read() const override { return transform()->rotation(); }
};
