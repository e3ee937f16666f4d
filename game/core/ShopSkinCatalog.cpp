// ShopSkinCatalog: lookups by character type, registered so that data assets can carry it.
#include "game/core/ShopSkinCatalog.h"

#include <string>

#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"

LOODASH_REGISTER_COMPONENT(ShopSkinCatalog);

const std::vector<InfoItem>& ShopSkinCatalog::SkinsOf(eTypeCharacter type) const {
    static const std::vector<InfoItem> none;
    size_t index = static_cast<size_t>(type);
    if (index < dataItems.size()) return dataItems[index].infoItems;
    Debug::LogError("ShopSkinCatalog has no entry for character type " +
                    std::to_string(static_cast<int>(type)));
    return none;
}
