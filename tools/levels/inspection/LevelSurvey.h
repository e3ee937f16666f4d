// LevelSurvey: inspects the shipped levels of a mode, numbered 1 to the game's level count,
// and reports what is wrong across them: a missing level, a level beyond the count, and two
// levels with the same layout, besides each level's own problems. It also counts how many
// levels use each mechanic.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/levels/inspection/LevelInspector.h"

class LevelSurvey {
public:
    // With `existingOnly`, levels that do not exist yet are skipped rather than reported.
    LevelSurvey(const LevelInspector& inspector, bool existingOnly)
        : inspector_(inspector), existingOnly_(existingOnly) {}

    // Inspects levels 1..count of `mode` and looks for one numbered count + 1.
    void Survey(Mode mode, int count);
    // Takes an inspection made elsewhere (scratch levels in tests).
    void Add(LevelInspection inspection) { levels_.push_back(std::move(inspection)); }

    const std::vector<LevelInspection>& levels() const { return levels_; }
    // Every problem as "<asset path>: <problem>": each level's in order, then the survey's.
    std::vector<std::string> Problems() const;
    // For each mechanic of `mode`, how many surveyed levels of that mode use it.
    std::vector<std::pair<std::string, int>> LevelsUsing(Mode mode) const;

private:
    std::vector<std::string> DuplicateLayouts() const;

    const LevelInspector& inspector_;
    bool existingOnly_;
    std::vector<LevelInspection> levels_;
    std::vector<std::string> surveyProblems_;
};
