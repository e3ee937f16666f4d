// SkinMenu: the skin shop — a scrolling grid of entries, one per catalogue skin of each type.
// Every show refreshes each entry from the profile and asks for the "Shop" interstitial.
// Closing returns to the main menu, unless the shop was opened over the win menu, which then
// stays as it was.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "game/menukit/UIMenu.h"
#include "game/ui/SkinItemUI.h"

class SkinMenu : public UIMenu {
    LOODASH_COMPONENT("SkinMenu")

public:
    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void Show() override;
    void Hide() override;

    const std::vector<Ref<SkinItemUI>>& items() const { return itemUIs; }

private:
    std::vector<Ref<SkinItemUI>> itemUIs;
};
