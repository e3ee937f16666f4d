// QuitMenu: the pop-up that asks "Quit Loo Dash?" when the back key is pressed on the main menu
// of the desktop window. Yes ends the game; No and the back key close the pop-up and leave the
// player where they were.
#pragma once

#include "game/menukit/PopupMenu.h"

class QuitMenu : public PopupMenu {
    LOODASH_COMPONENT("QuitMenu")

public:
    void Awake() override;
    void Show() override;
    void Hide() override;

    void PressedYesBtn();
};
