// StatsReport: prints the mechanics table of a survey — per mode, one row per level with the
// count of each mechanic it uses, then how many levels use each.
#pragma once

#include <cstdio>

#include "tools/levels/inspection/LevelSurvey.h"

class StatsReport {
public:
    explicit StatsReport(const LevelSurvey& survey) : survey_(survey) {}

    void Print(Mode mode, std::FILE* out) const;

private:
    const LevelSurvey& survey_;
};
