// RewardToast: the short "Reward!" note the no-ad network shows where another network would
// play a rewarded ad, so a hint, a skip or a skin still feels earned. Drawn as a screen pass
// above the menus (under the test-ad overlay), in the window and in screenshots alike.
#pragma once

class DrawList;

class RewardToast {
public:
    static constexpr const char* kText = "Reward!";

    static void Install();

private:
    static void Draw(DrawList& list);
};
