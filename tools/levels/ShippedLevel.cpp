// ShippedLevel: the existing levels of each mode, numbered 1 to the game's level count.
#include "tools/levels/ShippedLevel.h"

#include "engine/assets/Resources.h"
#include "game/core/GameManager.h"

// Numbers without an asset are skipped, so the result may have gaps, and an unknown name gives an
// empty list.
std::vector<ShippedLevel> ShippedLevel::Select(const std::string& only) {
    struct ModeLevels {
        Mode mode;
        const char* folder;
        int count;
    };
    const ModeLevels modes[] = {{Mode::DrawPee, "draw", GameManager::MAX_LEVEL},
                                {Mode::RopeRescue, "rope", GameManager::MAX_LEVEL_ROPE}};
    std::vector<ShippedLevel> levels;
    for (const ModeLevels& m : modes) {
        for (int n = 1; n <= m.count; ++n) {
            ShippedLevel level{m.mode, n, std::string(m.folder) + "/Level" + std::to_string(n),
                               GameManager::LevelPath(m.mode, n)};
            // The name is compared before the asset is looked up, which spares the lookup for the
            // other levels. The match is exact: "draw/Level2" does not select "draw/Level22".
            if ((only.empty() || only == level.name) && Resources::Exists(level.path))
                levels.push_back(std::move(level));
        }
    }
    return levels;
}
