// SkeletonFigure: draws a skeleton view as a simple cartoon figure built from library sprites —
// capsule body and limbs, round head, one dark rim around the silhouette — posed from the
// current animation on track 0 (a bouncing idle, swinging arms and legs on run/walk, both arms
// together on a grip well above the head with dangling legs on slide, a happy jump with waving arms
// on win, slumped for lose). The worn skin's look comes from the asset beside the skeleton data,
// "<skeleton path>Looks":
//   {"skins": {"Cap": {"shirt": "#E63946", "trousers": "#1D3557", "hair": "#3B2A20",
//                      "skin": "#FFD2B0", "accent": "#FFFFFF", "hairStyle": "spiky",
//                      "outfit": "stripes", "build": "male", "outline": "#2B2233",
//                      "accessories": ["cap", "glasses"]}}}
// Hair styles: short, long, ponytail, bun, spiky, curly, hood, bald. Outfits: shirt, dress,
// overalls, stripes, suit. Builds: male (broad shoulders, brows), female (slim, lashes, blush,
// lips). Accessories: tie, scarf, badge, cap, tophat, crown, bow, headband, headphones, glasses,
// sunglasses, mustache, horns, fangs (coloured by `accent`). Pictograms set a transparent
// outline (no rim) and "face": false (no eyes, mouth, brows or lashes). A skin without a look gets
// a palette picked by its name (long hair, a dress and the female build when the data name says
// female); an unknown part name is an error naming the looks asset. Slots named "body", "legs",
// "skin" and "hair" tint those parts with their current colour. World figures (SkeletonAnimation)
// stand on their transform; UI figures (SkeletonGraphic) fill a rect through Draw.
#pragma once

#include "engine/base/Rect.h"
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
    // How high (figure units, feet at 0) a hanging figure's hands hold the rope: well above the
    // top of the head (1.55), so it never reads as hanging by the neck.
    static constexpr float kGripHeight = 1.92f;
    static constexpr float kGripHalfSpan = 0.07f;  // the fists side by side on the rope

    // Draws the figure into `box` (feet at the bottom centre of the unit box). A negative
    // skeleton scaleX mirrors it.
    static void Draw(DrawList& list, SkeletonView& view, const SpritePlacement& box);
    static void DrawInWorld(DrawList& list, SkeletonAnimation& figure, const Camera& camera);
    // Forgets the looks read so far, so the next draw reads (and reports) them afresh.
    static void ClearLookCache();
    // The bounds of both hands in the current pose, in the space of `box` (screen pixels for
    // the placements the renderer uses): where a rope held by the figure must run.
    static Rect HandArea(SkeletonView& view, const SpritePlacement& box);
    static Rect HandAreaInWorld(SkeletonAnimation& figure, const Camera& camera);
};
