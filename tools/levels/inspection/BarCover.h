// BarCover: where the in-game bar's buttons lie over a level, in world units, on a screen of a
// given size — the shipped bar asset laid out by the canvas as the game scene scales it (the
// width followed on screens narrower than 9:16, the height on wider ones) and mapped through
// the level camera (5 units above and below the centre on 9:16, more on narrower screens so
// that the level keeps its width). The level tool
// uses it so that no level piece hides under a button a player must tap around.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Rect.h"

struct BarButton {
    std::string name;
    Rect world;  // the button with its caption
};

class BarCover {
public:
    static constexpr const char* kBarAsset = "UI/IngameMenu";
    static constexpr float kCameraHalfHeight = 5.0f;

    // The bar's shown buttons on a `width` x `height` screen; empty (with an error) when the
    // bar asset does not load.
    static std::vector<BarButton> Buttons(int width, int height);
};
