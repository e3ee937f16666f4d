// QuitMenu: the two answers.
#include "game/ui/QuitMenu.h"

#include "engine/base/Application.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/ui/MenuWiring.h"

// Wires two buttons and the back key to a pop-up that can quit the application. Hide gives PopOut
// no callback, so closing it triggers nothing further from here.
LOODASH_REGISTER_COMPONENT(QuitMenu);

void QuitMenu::Awake() {
    PopupMenu::Awake();
    MenuWiring::BindButton(*this, "YesBtn", [this] { PressedYesBtn(); });
    MenuWiring::BindButton(*this, "NoBtn", [this] { Hide(); });
    MenuWiring::BindBackKey(*this, [this] { Hide(); });
}

void QuitMenu::Show() {
    PopupMenu::Show();
    PopIn();
}

void QuitMenu::Hide() {
    PopupMenu::Hide();
    PopOut(nullptr);
}

void QuitMenu::PressedYesBtn() {
    Application::Quit();
}
