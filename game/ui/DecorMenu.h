// DecorMenu: the room decoration menu — the rooms with their decoration objects, one title
// picture per room, and the room and bonus buttons. Showing it brings every room up to date
// with the profile (unlocked objects play their appearance); hiding it deactivates it. Room
// navigation and the bonus have no behaviour yet: their buttons exist and do nothing.
// Nothing in the game opens it so far.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menukit/UIMenu.h"
#include "game/ui/Room.h"

class DecorMenu : public UIMenu {
    LOODASH_COMPONENT("DecorMenu")

public:
    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void Show() override;
    void Hide() override;

    void PressedNextBtn() {}
    void PressedPrevBtn() {}
    void PressedBonusBtn() {}

    std::vector<Room>& Rooms() { return rooms; }

private:
    std::vector<std::string> titleRooms;
    Ref<Image> titleRoomImg;
    Ref<RectTransform> roomRect;
    std::vector<Room> rooms;
    int index = 0;
};
