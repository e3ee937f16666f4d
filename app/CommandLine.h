// CommandLine: the flags of the loodash executable, parsed and checked. A bad flag is
// reported by name and the program exits with status 2 without touching any data.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool drive = false;
    bool log = false;
    bool quitDialog = false;    // the back key on the main menu asks whether to quit
    std::optional<int> frames;  // quit after this many frames
    std::optional<std::string> dataDir;
    std::optional<unsigned> seed;
    std::optional<std::string> replayFile;
    std::optional<std::string> recordFile;
    std::optional<std::string> frameTimesFile;  // window mode: each frame's start, for pacing
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Runtime knobs that override the settings asset: key → value as written.
    std::vector<std::pair<std::string, std::string>> settingOverrides;

    // Parses argv; on failure returns nullopt and sets `error` to a one-line reason.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args,
                                            std::string& error);
    static std::string Usage();

    // Driver and replay runs are reproducible and never touch the player's profile.
    bool automated() const { return drive || replayFile.has_value(); }
};
