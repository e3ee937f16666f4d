// SkeletonAnimation: a skeleton figure in the world (characters, monsters, toilets). All
// of its behaviour is the SkeletonView's; the render module draws it.
#pragma once

#include "engine/skeleton/SkeletonView.h"

class SkeletonAnimation final : public SkeletonView {
    LOODASH_COMPONENT("SkeletonAnimation")
};
