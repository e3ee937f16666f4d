// BenchGame: the real game booted once in the benchmark process (headless, test ads that
// never fill, a throwaway data folder), with the frame timer and the level scripts the
// game benchmarks replay.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Time.h"

class BenchGame {
public:
    struct LevelScript {
        std::string mode;  // "draw" or "rope"
        int level = 0;
        std::string file;
    };
    // Frame costs of one replay, in microseconds of CPU time, without the level-loading frames.
    struct ReplayFrames {
        std::vector<double> micros;
        int failedCommands = 0;
    };

    // Boots on first use; later calls return the same game, at the ready game scene.
    static BenchGame& Get();

    // Every shipped level's winning script, draw levels first, in level order.
    static std::vector<LevelScript> WinningScripts();

    // Plays a driver script line by line, timing each frame it runs.
    ReplayFrames Replay(const std::string& file);
    // Runs one driver command line and returns whether it answered ok.
    bool Command(const std::string& line);

    static double Median(std::vector<double> values);

private:
    BenchGame();
};
