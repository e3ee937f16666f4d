// LevelConfig: the remote level table, {"levels": [{"level": 1, "prefab": 4}, ...]}, as
// RemoteConfig parses it with JsonUtility. Members with other names are ignored.
#pragma once

#include <vector>

#include "engine/reflect/FieldVisitor.h"
#include "game/services/LevelData.h"

class LevelConfig {
public:
    void Visit(FieldVisitor& v) { v("levels", levels); }

    std::vector<LevelData> levels;
};
