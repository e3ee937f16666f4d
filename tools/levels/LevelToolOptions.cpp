// LevelToolOptions: parsing, and where the tool finds the game and the level scripts.
#include "tools/levels/LevelToolOptions.h"

#include <filesystem>
#include <map>
#include <vector>

#include "engine/base/BuildInfo.h"

namespace fs = std::filesystem;

namespace {
// Beside the assets the build recorded lies the source tree with its tests/ folder.
std::string DefaultScriptsDir() {
    return (fs::path(BuildInfo::kSourceAssets).parent_path() / "tests" / "levels").string();
}

// Goes through the running executable's /proc link, so the defaults built from it do not depend on
// the working directory. When the link cannot be read the result is an empty path, and those
// defaults become the relative "loodash" and "levels".
fs::path ToolDirectory() {
    std::error_code ignored;
    return fs::read_symlink("/proc/self/exe", ignored).parent_path();
}
}  // namespace

const char* LevelToolOptions::Usage() {
    return "usage: loodash-levels validate [--existing]\n"
           "       loodash-levels replay [--only draw/Level5] [--scripts DIR]\n"
           "       loodash-levels stats\n"
           "       loodash-levels render [--out DIR]\n"
           "       loodash-levels naive [--only draw/Level22]\n"
           "       loodash-levels hint [--only rope/Level34]\n";
}

// The flags are shared by all commands: `stats --out DIR` parses too, although the usage text
// lists no such flag for it.
std::optional<LevelToolOptions> LevelToolOptions::Parse(int argc, char** argv, std::string& error) {
    static const std::map<std::string, Command> kCommands = {
        {"validate", Command::Validate}, {"replay", Command::Replay}, {"stats", Command::Stats},
        {"render", Command::Render},     {"naive", Command::Naive},   {"hint", Command::Hint}};
    // Leaves out the program name, which needs argc to be at least 1.
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || !kCommands.count(args[0])) {
        error = args.empty() ? "no command given" : "unknown command '" + args[0] + "'";
        return std::nullopt;
    }
    LevelToolOptions options;
    options.command = kCommands.at(args[0]);
    options.scriptsDir = DefaultScriptsDir();
    options.game = (ToolDirectory() / "loodash").string();
    options.outDir = (ToolDirectory() / "levels").string();
    // The pointers lead into `options`, so the defaults above must be set first; a repeated flag
    // keeps its last value.
    std::map<std::string, std::string*> valued = {
        {"--only", &options.only}, {"--scripts", &options.scriptsDir}, {"--out", &options.outDir}};
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--existing") {
            options.existingOnly = true;
        } else if (valued.count(args[i]) && i + 1 < args.size()) {
            *valued[args[i]] = args[i + 1];
            // Steps over the value just stored, which is taken as it stands even when it begins
            // with dashes.
            ++i;
        } else {
            // A value flag in last place, as in `render --out`, also ends here.
            error = "bad argument '" + args[i] + "'";
            return std::nullopt;
        }
    }
    return options;
}
