// UIMenu: the shared show and hide steps of the menus.
#include "game/menukit/UIMenu.h"

#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/toolkit/EscapeDetector.h"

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
    RaiseBackKey();
}

void UIMenu::Hide() {
    if (!canCache)
        Object::Destroy(gameObject());
    else if (!isPopup)
        gameObject()->SetActive(false);
}

// The layers are siblings drawn in order, so a layer's index is its rank for the key; the
// detector is re-enabled to come last among the menus of its layer.
void UIMenu::RaiseBackKey() {
    auto* detector = gameObject()->GetComponent<EscapeDetector>();
    if (!detector) return;
    Transform* layer = transform()->parent();
    detector->invokeOrder = layer ? layer->GetSiblingIndex() : 0;
    detector->SetEnabled(false);
    detector->SetEnabled(true);
}
