// ReplayRunner: replays the levels' recorded scripts (scripts/<mode>/LevelN.jsonl solutions
// and LevelN.lose.jsonl attempts) through the game, one process each, and reports per script
// whether the level was won, lost, or the script failed. A solution must end in a win and an
// attempt in a loss. After a script passes, a few extra driver lines wait for the win or
// lose menu, which tells the outcome.
#pragma once

#include <string>
#include <vector>

#include "tools/levels/GameProcess.h"

class ReplayRunner {
public:
    struct Script {
        std::string name;  // "draw/Level5", "rope/Level4.lose"
        std::string file;
    };

    ReplayRunner(GameProcess game, std::string scriptsDir)
        : game_(std::move(game)), scriptsDir_(std::move(scriptsDir)) {}

    // Every script of both modes in level order, or only the one named.
    std::vector<Script> Scripts(const std::string& only) const;
    // Prints one line per script; true when every script ended as it should.
    bool RunAll(const std::vector<Script>& scripts) const;

private:
    // "win", "loss", or "failed: why".
    std::string Replay(const Script& script) const;
    static std::string OutcomeOf(const std::vector<std::string>& trailerAnswers);

    GameProcess game_;
    std::string scriptsDir_;
};
