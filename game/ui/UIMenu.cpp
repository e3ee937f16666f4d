// UIMenu: the shared show and hide steps of the menus.
#include "game/ui/UIMenu.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/base/Debug.h"
#include "engine/scene/GameObject.h"
#include "game/ui/MenuWiring.h"

LOODASH_REGISTER_COMPONENT(UIMenu);

void UIMenu::Visit(FieldVisitor& v) {
    v("canCache", canCache);
    v("isPopup", isPopup);
    v.state("rect", rect);
}

void UIMenu::Start() {
    rect = dynamic_cast<RectTransform*>(transform());
    if (!rect) {
        Debug::LogError("menu '" + name() + "' has no UI rectangle to stretch");
        return;
    }
    rect->SetOffsetMin(Vector2::zero());
    rect->SetOffsetMax(Vector2::zero());
}

// The last sibling draws above every other menu of the same layer, and hears the back key.
void UIMenu::Show() {
    gameObject()->SetActive(true);
    transform()->SetAsLastSibling();
    MenuWiring::RaiseBackKey(*this);
}

void UIMenu::Hide() {
    if (!canCache)
        Object::Destroy(gameObject());
    else if (!isPopup)
        gameObject()->SetActive(false);
}
