// HintPlay: the hint's strokes and the report.
#include "tools/levels/HintPlay.h"

// Reads the hint of whatever level player_ holds, so a successful Load must come first, and mode
// must be that level's mode. Each hint line gives one stroke, in the order HintPaths returns them;
// a level without a hint gives an empty list.
std::vector<Stroke> HintPlay::HintStrokes(Mode mode) const {
    std::vector<Stroke> strokes;
    for (std::vector<Vector2> path : player_.HintPaths()) {
        if (mode == Mode::DrawPee) {
            strokes.emplace_back(std::move(path));
        } else {
            // The finger picks the rope up at its end and follows the path from there.
            path.insert(path.begin(), player_.RopeEnd());
            strokes.push_back(Stroke::Along(path));
        }
    }
    return strokes;
}

// Loading comes before HintStrokes because the hint's lines and the rope's end are read from the
// loaded level. A non-empty result is worded to follow "hint " in Check's output, as in "hint has
// no path to follow".
std::string HintPlay::Fault(const ShippedLevel& level) {
    std::string error;
    if (!player_.Load(level, error)) return "cannot be played: " + error;
    std::vector<Stroke> strokes = HintStrokes(level.mode);
    if (strokes.empty()) return "has no path to follow";
    LevelPlayer::Outcome outcome = player_.Play(strokes);
    if (outcome == LevelPlayer::Outcome::Won) return "";
    return std::string("does not win: ") + LevelPlayer::Describe(outcome);
}

bool HintPlay::Check(const std::vector<ShippedLevel>& levels, std::FILE* out) {
    int faults = 0;
    for (const ShippedLevel& level : levels) {
        std::string fault = Fault(level);
        if (fault.empty()) continue;
        ++faults;
        std::fprintf(out, "%s: hint %s\n", level.path.c_str(), fault.c_str());
        // Flushed at once, so the faults found so far are visible while later levels are still
        // being played.
        std::fflush(out);
    }
    std::fprintf(stderr, "%zu hints played, %d do not win\n", levels.size(), faults);
    return faults == 0;
}
