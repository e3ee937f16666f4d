// DecorMenu: its buttons and the room refresh on show.
#include "game/ui/DecorMenu.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/ui/MenuWiring.h"

LOODASH_REGISTER_COMPONENT(DecorMenu);

void DecorMenu::Visit(FieldVisitor& v) {
    UIMenu::Visit(v);
    v("titleRooms", titleRooms);
    v("titleRoomImg", titleRoomImg);
    v("roomRect", roomRect);
    v("rooms", rooms);
    v("index", index);
}

void DecorMenu::Awake() {
    UIMenu::Awake();
    MenuWiring::BindButton(*this, "NextBtn", [this] { PressedNextBtn(); });
    MenuWiring::BindButton(*this, "PrevBtn", [this] { PressedPrevBtn(); });
    MenuWiring::BindButton(*this, "BonusBtn", [this] { PressedBonusBtn(); });
    MenuWiring::BindButton(*this, "CloseBtn", [this] { Hide(); });
    MenuWiring::BindBackKey(*this, [this] { Hide(); });
}

// The rooms are refreshed on every show, so objects unlocked meanwhile appear.
void DecorMenu::Show() {
    UIMenu::Show();
    for (Room& room : rooms)
        room.Show();
}

void DecorMenu::Hide() {
    UIMenu::Hide();
    gameObject()->SetActive(false);
}
