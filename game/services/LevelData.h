// LevelData: one row of the remote level table — a level number and the prefab it uses.
// Filled by name from JSON through the field visitor (JsonUtility); missing members stay 0.
#pragma once

#include "engine/reflect/FieldVisitor.h"

class LevelData {
public:
    LevelData() = default;
    LevelData(int level, int prefab) : level(level), prefab(prefab) {}

    void Visit(FieldVisitor& v) {
        v("level", level);
        v("prefab", prefab);
    }

    int level = 0;
    int prefab = 0;
};
