// RateMenu: the rating prompt — five stars, a rate button and a close button. Rating with three
// stars or more asks for the in-app review; either way the profile records that the player
// rated. The chosen stars stay lit between shows, as the prompt is built once and reused.
#pragma once

#include <vector>

#include "game/menukit/PopupMenu.h"

class RateMenu : public PopupMenu {
    LOODASH_COMPONENT("RateMenu")

public:
    static constexpr int kStarCount = 5;
    // The fewest stars that lead to the review dialog.
    static constexpr int kReviewStars = 3;

    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void Show() override;
    void Hide() override;

    void PressedStarBtn(int index);
    void PressedRateBtn();

    int scoreRate = kStarCount;

private:
    std::vector<Ref<GameObject>> stars;
};
