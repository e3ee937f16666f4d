// LevelSurvey: the level list of each mode and the comparisons between levels.
#include "tools/levels/inspection/LevelSurvey.h"

#include "engine/assets/Resources.h"
#include "game/core/GameManager.h"

// Results pile up across calls, so a mode should be surveyed once: a second pass would add the
// same levels again, and DuplicateLayouts would report the loaded ones as copies of themselves.
void LevelSurvey::Survey(Mode mode, int count) {
    for (int level = 1; level <= count; ++level) {
        std::string path = GameManager::LevelPath(mode, level);
        if (Resources::Exists(path))
            levels_.push_back(inspector_.Inspect(mode, path));
        else if (!existingOnly_)
            surveyProblems_.push_back(path + ": missing");
    }
    // Tried even with existingOnly_, which silences gaps within 1..count but not a level past the
    // end.
    std::string extra = GameManager::LevelPath(mode, count + 1);
    if (Resources::Exists(extra))
        surveyProblems_.push_back(extra + ": beyond the game's " + std::to_string(count) +
                                  " levels");
}

std::vector<std::string> LevelSurvey::Problems() const {
    std::vector<std::string> lines;
    for (const LevelInspection& level : levels_)
        for (const std::string& problem : level.problems)
            lines.push_back(level.path + ": " + problem);
    lines.insert(lines.end(), surveyProblems_.begin(), surveyProblems_.end());
    for (const std::string& line : DuplicateLayouts())
        lines.push_back(line);
    return lines;
}

// Levels that did not load have no layout to compare.
std::vector<std::string> LevelSurvey::DuplicateLayouts() const {
    std::vector<std::string> lines;
    // Each pair is compared once and the line names the later level: if levels 1, 2 and 3 are
    // equal, 2 is reported against 1, then 3 against 1 and 3 against 2.
    for (size_t i = 0; i < levels_.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            const LevelInspection& later = levels_[i];
            const LevelInspection& earlier = levels_[j];
            // SameAs calls two empty layouts equal, so levels that failed to load must be ruled
            // out before it runs.
            if (later.mode == earlier.mode && later.loaded && earlier.loaded &&
                later.layout.SameAs(earlier.layout))
                lines.push_back(later.path + ": same layout as " + earlier.path);
        }
    return lines;
}

std::vector<std::pair<std::string, int>> LevelSurvey::LevelsUsing(Mode mode) const {
    std::vector<std::pair<std::string, int>> use;
    for (const std::string& name : LevelInspector::MechanicNames(mode)) {
        int levels = 0;
        // The condition adds 0 or 1, so a level holding five of a mechanic counts once.
        for (const LevelInspection& level : levels_)
            levels += level.mode == mode && level.Mechanic(name) > 0;
        use.emplace_back(name, levels);
    }
    return use;
}
