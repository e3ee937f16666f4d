// ShopSkinCatalog: the skin catalogue, a data asset ("Data/ShopSkinCatalog": a prefab whose
// root carries this component) that GameManager holds as `skinCatalog`. Entry 0 lists the
// male skins, entry 1 the female skins.
#pragma once

#include <vector>

#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "game/core/DataItem.h"

class ShopSkinCatalog : public Component {
    LOODASH_COMPONENT("ShopSkinCatalog")

public:
    void Visit(FieldVisitor& v) override { v("dataItems", dataItems); }

    // The skins of one type; empty (with an error) when the catalogue has no such entry.
    const std::vector<InfoItem>& SkinsOf(eTypeCharacter type) const;

    std::vector<DataItem> dataItems;
};
