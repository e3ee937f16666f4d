// SkeletonGraphic: a skeleton figure inside a menu. It animates like a SkeletonAnimation;
// the UI module places and draws it.
#pragma once

#include "engine/skeleton/SkeletonView.h"

class SkeletonGraphic final : public SkeletonView {
    LOODASH_COMPONENT("SkeletonGraphic")
};
