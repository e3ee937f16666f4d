// InfoItem: one skin of the catalogue — the skin name worn in menus and draw levels, the name
// the level skeletons wear, and a coin price that nothing reads yet.
#pragma once

#include <string>

#include "engine/reflect/FieldVisitor.h"

struct InfoItem {
    std::string id;
    std::string idWin;
    int price = 0;

    void Visit(FieldVisitor& v) {
        v("id", id);
        v("idWin", idWin);
        v("price", price);
    }
};
