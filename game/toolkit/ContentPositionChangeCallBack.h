// ContentPositionChangeCallBack: runs `onChange` with itself each frame in which the object's
// world position differs from the frame before (never in its first frame).
#pragma once

#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "game/toolkit/TransformChangeCallBack.h"

class ContentPositionChangeCallBack
    : public TransformChangeCallBack<ContentPositionChangeCallBack, Vector3> {
    LOODASH_COMPONENT("ContentPositionChangeCallBack")

public:
    void Visit(FieldVisitor& v) override { v.state("lastPosition", last_); }

protected:
    Vector3 Read() const override { return transform()->position(); }
};
