// LevelRenderer: one game run per mode that screenshots each level, then the sheets.
#include "tools/levels/LevelRenderer.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "game/core/GameManager.h"
#include "tools/levels/ContactSheet.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {
// Collects the levels that exist in a mode, writes a script that loads and photographs them, runs
// the game once on it and tiles the resulting pictures into a sheet. The script and the tile list
// both take their file names from PicturePath, so the game writes where the sheet later reads. A
// failing step ends the whole run, so the rope levels are not tried once the draw levels fail.
std::string PicturePath(const std::string& folder, int level) {
    return folder + "/Level" + std::to_string(level) + ".png";
}

// dump() without an indent stays on one line and escapes line breaks inside strings, so each
// command fills exactly one line of the script.
std::string Line(const json& command) {
    return command.dump() + "\n";
}
}  // namespace

bool LevelRenderer::RenderAll() const {
    return RenderMode(Mode::DrawPee, GameManager::MAX_LEVEL, "draw") &&
           RenderMode(Mode::RopeRescue, GameManager::MAX_LEVEL_ROPE, "rope");
}

std::string LevelRenderer::DriverScript(Mode mode, const std::vector<int>& levels,
                                        const std::string& folder) const {
    std::string script = Line({{"cmd", "ready"}});
    const char* modeName = EnumNames<Mode>::names[static_cast<int>(mode)];
    for (int level : levels) {
        script += Line({{"cmd", "load"}, {"mode", modeName}, {"level", level}});
        script += Line({{"cmd", "screenshot"}, {"file", PicturePath(folder, level)}});
    }
    return script;
}

bool LevelRenderer::RenderMode(Mode mode, int count, const std::string& name) const {
    std::vector<int> levels;
    // count is only the highest number tried; gaps in the numbering are skipped.
    for (int level = 1; level <= count; ++level)
        if (Resources::Exists(GameManager::LevelPath(mode, level))) levels.push_back(level);
    if (levels.empty()) {
        std::printf("%s: no levels to render\n", name.c_str());
        return true;
    }
    // An absolute path keeps the file names in the script independent of the game's working
    // directory.
    std::string folder = (fs::absolute(outDir_) / name).string();
    std::error_code made;
    fs::create_directories(folder, made);
    if (made) {
        std::fprintf(stderr, "loodash-levels: cannot create %s: %s\n", folder.c_str(),
                     made.message().c_str());
        return false;
    }
    std::string scriptFile = folder + "/render.jsonl";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the game starts.
    std::ofstream(scriptFile) << DriverScript(mode, levels, folder);
    GameProcess::Result run = game_.Run({"--headless", "--ad-fill", "0", "--replay", scriptFile});
    // Removed before the exit code is checked, so a failed run leaves no script behind. The error
    // code only selects the overload that does not throw; its value is not read.
    fs::remove(scriptFile, made);
    if (run.exitCode != 0) {
        std::fprintf(stderr, "loodash-levels: rendering %s failed (exit %d)\n%s", name.c_str(),
                     run.exitCode, run.errors.c_str());
        return false;
    }
    std::vector<ContactSheet::Tile> tiles;
    for (int level : levels) {
        tiles.push_back({level, PicturePath(folder, level)});
        std::printf("%s\n", tiles.back().picture.c_str());
    }
    std::string sheet = folder + ".png", error;
    if (!ContactSheet::Write(tiles, sheet, error)) {
        std::fprintf(stderr, "loodash-levels: contact sheet %s: %s\n", sheet.c_str(),
                     error.c_str());
        return false;
    }
    std::printf("%s\n", sheet.c_str());
    return true;
}
