// BenchGame: the real game booted once in the benchmark process (headless, test ads that
// never fill, a throwaway data folder), with the frame timer and the level scripts the
// game benchmarks replay. Each level is played as a player plays it in one session: the
// rating prompt is closed when it comes up and the win menu runs its course before the
// next level, so every level's solution really plays to its win.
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
        bool won = false;  // the win menu came up and the profile moved to the next level
    };

    // Boots on first use; later calls return the same game, at the ready game scene.
    static BenchGame& Get();

    // Every shipped level's winning script, draw levels first, in level order.
    static std::vector<LevelScript> WinningScripts();

    // Plays a level's script line by line, timing each frame it runs, then lets the win
    // menu finish (untimed) so the next level starts from a calm game.
    ReplayFrames Replay(const LevelScript& script);
    // Runs one driver command line and returns whether it answered ok.
    bool Command(const std::string& line);

    static double Median(std::vector<double> values);
    // The calling thread's CPU time: on a shared machine wall time measures the scheduler.
    static double ThreadCpuMicros();

private:
    BenchGame();
};
