// SkinMenu: refreshing the entries, and where closing leads.
#include "game/ui/SkinMenu.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/menukit/UIManager.h"
#include "game/ui/MenuServices.h"
#include "game/ui/MenuWiring.h"

// Refreshes a list of skin entries on each show and decides on closing which menu comes next.
LOODASH_REGISTER_COMPONENT(SkinMenu);

void SkinMenu::Visit(FieldVisitor& v) {
    UIMenu::Visit(v);
    v("itemUIs", itemUIs);
}

void SkinMenu::Awake() {
    UIMenu::Awake();
    MenuWiring::BindButton(*this, "CloseBtn", [this] { Hide(); });
    MenuWiring::BindBackKey(*this, [this] { Hide(); });
}

void SkinMenu::Show() {
    UIMenu::Show();
    // Unset slots in the list are skipped.
    for (const Ref<SkinItemUI>& item : itemUIs)
        if (item) item->Init();
    MenuServices::ShowInterstitial("Shop", nullptr);
}

void SkinMenu::Hide() {
    UIMenu::Hide();
    gameObject()->SetActive(false);
    UIManager* manager = UIManager::Instance();
    if (!manager) return;
    const Ref<UIMenu>& win = manager->winMenu;
    // The win menu must be active in the hierarchy, not merely assigned; otherwise the main menu
    // is shown.
    if (!(win && win->gameObject()->activeInHierarchy())) manager->ShowMainMenu();
}
