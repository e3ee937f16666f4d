// loodash-levels: the level tool. `validate` checks every level asset of both modes,
// `replay` runs the levels' recorded scripts through the game, `stats` counts the mechanics
// each level uses, `render` draws every level and a contact sheet per mode, `naive` plays
// each level as a thoughtless player would and `hint` plays each level's hint. See
// LevelToolOptions for the command line; the README's "Level tool" section for usage.
#include <cstdio>

#include "engine/scene/FrameLoop.h"
#include "game/core/GameManager.h"
#include "tools/levels/HintPlay.h"
#include "tools/levels/InProcessGame.h"
#include "tools/levels/LevelRenderer.h"
#include "tools/levels/LevelToolOptions.h"
#include "tools/levels/NaivePlay.h"
#include "tools/levels/ReplayRunner.h"
#include "tools/levels/StatsReport.h"
#include "tools/levels/inspection/LevelSurvey.h"

namespace {
void SurveyBothModes(LevelSurvey& survey) {
    survey.Survey(Mode::DrawPee, GameManager::MAX_LEVEL);
    survey.Survey(Mode::RopeRescue, GameManager::MAX_LEVEL_ROPE);
}

int Validate(const LevelToolOptions& options) {
    auto blocking = LevelInspector::GameBlockingLayers();
    if (!blocking) return 1;
    LevelInspector inspector(*blocking);
    LevelSurvey survey(inspector, options.existingOnly);
    SurveyBothModes(survey);
    std::vector<std::string> problems = survey.Problems();
    for (const std::string& line : problems)
        std::printf("%s\n", line.c_str());
    std::fprintf(stderr, "%zu levels checked, %zu problems\n", survey.levels().size(),
                 problems.size());
    return problems.empty() ? 0 : 1;
}

int Stats() {
    auto blocking = LevelInspector::GameBlockingLayers();
    if (!blocking) return 1;
    LevelInspector inspector(*blocking);
    LevelSurvey survey(inspector, true);
    SurveyBothModes(survey);
    StatsReport report(survey);
    report.Print(Mode::DrawPee, stdout);
    report.Print(Mode::RopeRescue, stdout);
    return 0;
}

int Replay(const LevelToolOptions& options) {
    ReplayRunner runner(GameProcess(options.game), options.scriptsDir);
    auto scripts = runner.Scripts(options.only);
    if (scripts.empty()) {
        std::fprintf(stderr, "loodash-levels: no script %s under %s\n",
                     options.only.empty() ? "at all" : options.only.c_str(),
                     options.scriptsDir.c_str());
        return 1;
    }
    return runner.RunAll(scripts) ? 0 : 1;
}

// Plays the selected levels in a game booted in this process: `naive` or `hint`.
int Play(const LevelToolOptions& options) {
    std::vector<ShippedLevel> levels = ShippedLevel::Select(options.only);
    if (levels.empty()) {
        std::fprintf(stderr, "loodash-levels: no level %s\n",
                     options.only.empty() ? "at all" : options.only.c_str());
        return 1;
    }
    const bool naive = options.command == LevelToolOptions::Command::Naive;
    std::string error;
    std::optional<TutorialLevels> tutorials;
    if (naive && !(tutorials = TutorialLevels::Load(error))) {
        std::fprintf(stderr, "loodash-levels: %s\n", error.c_str());
        return 2;
    }
    InProcessGame game;
    if (!game.bootError().empty()) {
        std::fprintf(stderr, "loodash-levels: the game does not start: %s\n",
                     game.bootError().c_str());
        return 1;
    }
    LevelPlayer player(game);
    bool passed = naive ? NaivePlay(player, std::move(*tutorials)).Check(levels, stdout)
                        : HintPlay(player).Check(levels, stdout);
    return passed ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = LevelToolOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "loodash-levels: %s\n%s", error.c_str(), LevelToolOptions::Usage());
        return 2;
    }
    FrameLoop::Reset();
    switch (options->command) {
        case LevelToolOptions::Command::Validate:
            return Validate(*options);
        case LevelToolOptions::Command::Stats:
            return Stats();
        case LevelToolOptions::Command::Replay:
            return Replay(*options);
        case LevelToolOptions::Command::Naive:
        case LevelToolOptions::Command::Hint:
            return Play(*options);
        case LevelToolOptions::Command::Render:
            return LevelRenderer(GameProcess(options->game), options->outDir).RenderAll() ? 0 : 1;
    }
    return 2;
}
