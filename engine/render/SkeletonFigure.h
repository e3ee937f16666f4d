// SkeletonFigure: draws a skeleton view as a simple cartoon figure built from library sprites —
// capsule body and limbs, round head — posed from the current animation on track 0 (bobbing
// idle, swinging limbs for run/walk, arms up for win, slumped for lose). The worn skin's look
// comes from the asset beside the skeleton data, "<skeleton path>Looks":
//   {"skins": {"Cap": {"shirt": "#E63946", "trousers": "#1D3557", "hair": "#3B2A20",
//                      "skin": "#FFD2B0", "accent": "#FFFFFF", "hairStyle": "spiky",
//                      "outfit": "stripes", "accessories": ["cap", "glasses"]}}}
// Hair styles: short, long, ponytail, bun, spiky, curly, hood, bald. Outfits: shirt, dress,
// overalls, stripes, suit. Accessories: tie, scarf, badge, cap, tophat, crown, bow, headband,
// headphones, glasses, sunglasses, mustache (coloured by `accent`). A skin without a look gets
// a palette picked by its name (long hair and a dress when the data name says female); an
// unknown part name is an error naming the looks asset. Slots named "body", "legs", "skin" and
// "hair" tint those parts with their current colour. World figures (SkeletonAnimation) stand on
// their transform; UI figures (SkeletonGraphic) fill a rect through Draw.
// Depends on the skeleton runtime, Resources and DrawList.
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
