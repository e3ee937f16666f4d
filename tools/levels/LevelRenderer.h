// LevelRenderer: pictures of every existing level as the player first sees it. It writes a
// driver script that loads each level of a mode in turn and takes a screenshot right after,
// runs the game on it once per mode, then puts the pictures on one contact sheet per mode:
// OUT/draw/LevelN.png, OUT/draw.png, OUT/rope/LevelN.png, OUT/rope.png.
#pragma once

#include <string>
#include <vector>

#include "game/core/Mode.h"
#include "tools/levels/GameProcess.h"

class LevelRenderer {
public:
    LevelRenderer(GameProcess game, std::string outDir)
        : game_(std::move(game)), outDir_(std::move(outDir)) {}

    // Prints each file written; false (with the reason on stderr) when a step fails.
    bool RenderAll() const;

private:
    bool RenderMode(Mode mode, int count, const std::string& folder) const;
    std::string DriverScript(Mode mode, const std::vector<int>& levels,
                             const std::string& folder) const;

    GameProcess game_;
    std::string outDir_;
};
