// ContentScaleChangeCallBack: runs `onChange` with itself each frame in which the object's
// world scale differs from the frame before (never in its first frame).
#pragma once

#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "game/toolkit/TransformChangeCallBack.h"

class ContentScaleChangeCallBack
    : public TransformChangeCallBack<ContentScaleChangeCallBack, Vector3> {
    LOODASH_COMPONENT("ContentScaleChangeCallBack")

public:
    void Visit(FieldVisitor& v) override { v.state("lastScale", last_); }

protected:
    Vector3 Read() const override { return transform()->lossyScale(); }
};
