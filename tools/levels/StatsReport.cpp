// StatsReport: fixed-width columns as wide as each mechanic's name.
#include "tools/levels/StatsReport.h"

#include <string>

namespace {
// A minimum, not a limit: a longer path prints whole and shifts its row's counts right.
constexpr int kPathWidth = 20;
}

void StatsReport::Print(Mode mode, std::FILE* out) const {
    const auto& names = LevelInspector::MechanicNames(mode);
    std::fprintf(out, "%-*s", kPathWidth, "level");
    for (const std::string& name : names)
        std::fprintf(out, "  %s", name.c_str());
    std::fprintf(out, "\n");
    int levels = 0;
    for (const LevelInspection& level : survey_.levels()) {
        if (level.mode != mode) continue;
        ++levels;
        std::fprintf(out, "%-*s", kPathWidth, level.path.c_str());
        // Counts match columns by position only, so this list must follow the header's name order;
        // under a five-letter name, 12 gets three spaces of padding after the separator.
        for (const auto& [name, count] : level.mechanics)
            std::fprintf(out, "  %*d", static_cast<int>(name.size()), count);
        std::fprintf(out, "\n");
    }
    // A two-digit level count makes this label 17 + 2 + 1 = 20 characters, exactly kPathWidth.
    std::fprintf(out, "%-*s", kPathWidth,
                 ("levels using (of " + std::to_string(levels) + ")").c_str());
    for (const auto& [name, count] : survey_.LevelsUsing(mode))
        std::fprintf(out, "  %*d", static_cast<int>(name.size()), count);
    std::fprintf(out, "\n\n");
}
