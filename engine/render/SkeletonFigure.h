// SkeletonFigure: draws a skeleton view as a simple cartoon figure built from library sprites —
// capsule body and limbs, round head — coloured by a palette chosen from the skin name and
// posed from the current animation on track 0 (bobbing idle, swinging limbs for run/walk, arms
// up for win, slumped for lose). Slots named "body", "legs", "skin" and "hair" tint those parts
// with their current colour. Data names with "female"/"girl"/"woman" get long hair and a skirt.
// World figures (SkeletonAnimation) stand on their transform; UI figures (SkeletonGraphic) fill a
// rect through Draw. Depends on the skeleton runtime and DrawList.
#pragma once

#include "engine/base/Vector2.h"
#include "engine/render/DrawList.h"

class Camera;
class SkeletonAnimation;
class SkeletonView;

class SkeletonFigure {
public:
    // Width and height of a world figure before the transform's scale; its feet are at the
    // transform's position.
    static constexpr Vector2 kWorldSize{1.0f, 1.6f};

    // Draws the figure into `box` (feet at the bottom centre of the unit box). A negative
    // skeleton scaleX mirrors it.
    static void Draw(DrawList& list, SkeletonView& view, const SpritePlacement& box);
    static void DrawInWorld(DrawList& list, SkeletonAnimation& figure, const Camera& camera);
};
