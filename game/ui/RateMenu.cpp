// RateMenu: the star choice and the rate button.
#include "game/ui/RateMenu.h"

#include <string>

#include "engine/reflect/ComponentRegistry.h"
#include "game/core/UserConfig.h"
#include "game/services/InAppReviewManager.h"
#include "game/ui/MenuWiring.h"

// Lets the player pick a star count and act on it. A star press stores the count in scoreRate, and
// the rate press reads it later.
LOODASH_REGISTER_COMPONENT(RateMenu);

void RateMenu::Visit(FieldVisitor& v) {
    PopupMenu::Visit(v);
    v("stars", stars);
    v("scoreRate", scoreRate);
}

void RateMenu::Awake() {
    PopupMenu::Awake();
    // `star` is captured by value, so each handler keeps its own number after the loop ends.
    for (int star = 1; star <= kStarCount; ++star)
        MenuWiring::BindButton(*this, "Star" + std::to_string(star) + "Btn",
                               [this, star] { PressedStarBtn(star); });
    MenuWiring::BindButton(*this, "RateBtn", [this] { PressedRateBtn(); });
    MenuWiring::BindButton(*this, "CloseBtn", [this] { Hide(); });
    MenuWiring::BindBackKey(*this, [this] { Hide(); });
}

void RateMenu::Show() {
    PopupMenu::Show();
    PopIn();
}

void RateMenu::Hide() {
    PopupMenu::Hide();
    PopOut(nullptr);
}

// `index` counts from 1 but the list from 0: a press on star 3 lights entries 0 to 2 and turns the
// rest off.
void RateMenu::PressedStarBtn(int index) {
    scoreRate = index;
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (stars[i]) stars[i]->SetActive(i < index);
}

void RateMenu::PressedRateBtn() {
    UserConfig::Instance().SetRate(true);
    // scoreRate starts at kStarCount, so rating without touching a star counts as five.
    if (scoreRate >= kReviewStars && InAppReviewManager::Instance)
        InAppReviewManager::Instance->RequestReview();
    Hide();
}
