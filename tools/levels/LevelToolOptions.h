// LevelToolOptions: the command line of loodash-levels —
//   validate [--existing] | replay [--only MODE/NAME] [--scripts DIR] | stats
//   | render [--out DIR] | naive [--only MODE/LevelN] | hint [--only MODE/LevelN]
// with the defaults the build records (scripts from the source tree, output under build/).
#pragma once

#include <optional>
#include <string>

class LevelToolOptions {
public:
    enum class Command { Validate, Replay, Stats, Render, Naive, Hint };

    // The options, or nullopt with `error` set for a bad command line.
    static std::optional<LevelToolOptions> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();

    Command command = Command::Validate;
    bool existingOnly = false;
    std::string only;        // one script, as "draw/Level5" or "rope/Level4.lose", or one level
    std::string scriptsDir;  // holds draw/ and rope/
    std::string outDir;
    std::string game;  // the loodash executable next to this tool
};
