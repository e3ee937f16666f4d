// AdOverlay: what the test-ad network shows in the window — a full-screen panel for an
// interstitial, rewarded or app-open ad (with the rewarded countdown) and a close button,
// and the banner bar at the bottom. Presses on the close button reach the network; every
// other press while a full-screen ad shows goes nowhere, as on a phone.
#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"

class DrawList;

class AdOverlay {
public:
    // Adds the overlay's screen pass above everything else.
    static void Install();
    // What a press did: nothing (no full-screen ad), taken and ignored, or the ad closed
    // without or with its reward (a rewarded ad watched to its end).
    enum class Outcome { NotTaken, Swallowed, Closed, Rewarded };
    // A press at a logical screen point.
    static Outcome Press(Vector2 screen);

private:
    static void Draw(DrawList& list);
    static Rect CloseButton();
};
