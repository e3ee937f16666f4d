// DataItem: the skins of one character type. A skin's position in `infoItems` is its skin
// index everywhere (profile, events, shop entries); `eTypeCharacter` is informational, as
// lookups use the entry's position in the catalogue.
#pragma once

#include <vector>

#include "engine/reflect/FieldVisitor.h"
#include "game/core/InfoItem.h"
#include "game/core/eTypeCharacter.h"

struct DataItem {
    ::eTypeCharacter eTypeCharacter = ::eTypeCharacter::Male;
    std::vector<InfoItem> infoItems;

    void Visit(FieldVisitor& v) {
        v("eTypeCharacter", eTypeCharacter);
        v("infoItems", infoItems);
    }
};
