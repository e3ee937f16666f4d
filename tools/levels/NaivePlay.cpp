// NaivePlay: the attempts of each mode and the report.
#include "tools/levels/NaivePlay.h"

#include <cstdio>
#include <map>

namespace {
// Names as a player reads them, numbered where a level repeats one ("Male 1", "Male 2").
template <class Spot>
std::vector<std::string> Labels(const std::vector<Spot>& spots) {
    // Counted before any label is made, because the first of several equal names already needs its
    // number: Male, Female, Male become "Male 1", "Female", "Male 2".
    std::map<std::string, int> uses, seen;
    for (const Spot& s : spots)
        ++uses[s.name];
    std::vector<std::string> labels;
    for (const Spot& s : spots)
        labels.push_back(uses[s.name] > 1 ? s.name + " " + std::to_string(++seen[s.name]) : s.name);
    return labels;
}

std::string DelayText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}
}  // namespace

// Backtracks over `current` and `taken`, which together describe the pairing built so far. Two
// characters and two toilets that admit both give two attempts. When no full pairing exists the
// list is empty, and FirstWin then finds no win.
std::vector<NaivePlay::Attempt> NaivePlay::Pairings() const {
    const auto characters = player_.Characters();
    const auto toilets = player_.Toilets();
    const auto characterLabels = Labels(characters);
    const auto toiletLabels = Labels(toilets);
    std::vector<Attempt> attempts;
    std::vector<bool> taken(toilets.size(), false);
    Attempt current;
    // Depth-first over the characters: each takes a free toilet that admits it.
    auto pair = [&](auto& self, size_t c) -> void {
        // The pairing is complete once each character has a toilet; toilets may be left over.
        if (c == characters.size()) {
            attempts.push_back(current);
            return;
        }
        for (size_t t = 0; t < toilets.size(); ++t) {
            if (taken[t] || !toilets[t].Admits(characters[c].type)) continue;
            // Copied whole so that the text and the strokes roll back together after the
            // recursion.
            Attempt before = current;
            taken[t] = true;
            current.what += (c ? ", " : "") + characterLabels[c] + " to " + toiletLabels[t];
            current.strokes.push_back(
                Stroke::Straight(characters[c].position, toilets[t].position));
            self(self, c + 1);
            current = before;
            taken[t] = false;
        }
    };
    // Without this guard a level with no characters would reach the end of the recursion at once
    // and record an attempt with no strokes.
    if (!characters.empty()) pair(pair, 0);
    return attempts;
}

std::vector<NaivePlay::Attempt> NaivePlay::Attempts(Mode mode) const {
    if (mode == Mode::DrawPee) return Pairings();
    return {{"straight drag", {Stroke::Straight(player_.RopeEnd(), player_.Goal())}}};
}

std::optional<std::string> NaivePlay::FirstWin(const ShippedLevel& level, std::string& error) {
    // Attempts reads positions from the player, so the level must be loaded before it is called.
    // The loop loads again to start each try from a fresh level.
    if (!player_.Load(level, error)) return std::nullopt;
    for (const Attempt& attempt : Attempts(level.mode)) {
        // The small allowance keeps the last delay in range if the steps do not add up exactly.
        // Steps of 0.5 up to 3.0 give seven tries per attempt.
        for (double delay = 0.0; delay <= kLastDelay + 1e-9; delay += kDelayStep) {
            if (!player_.Load(level, error)) return std::nullopt;
            player_.Wait(delay);
            if (player_.Play(attempt.strokes) == LevelPlayer::Outcome::Won)
                return attempt.what + ", " + DelayText(delay);
        }
    }
    return std::nullopt;
}

bool NaivePlay::Check(const std::vector<ShippedLevel>& levels, std::FILE* out) {
    bool allHold = true;
    for (const ShippedLevel& level : levels) {
        std::string error;
        std::optional<std::string> win = FirstWin(level, error);
        // Tested first, because FirstWin returns nullopt both for a level that holds and for one
        // that fails to load.
        if (!error.empty()) {
            std::fprintf(out, "%s: cannot be played: %s\n", level.path.c_str(), error.c_str());
            allHold = false;
        } else if (win) {
            bool tutorial = tutorials_.Contains(level.mode, level.number);
            std::fprintf(out, "%s: naive win (%s)%s\n", level.path.c_str(), win->c_str(),
                         tutorial ? ", a tutorial level" : "");
            // A win on a tutorial level is printed but leaves the result as it was.
            allHold = allHold && tutorial;
        } else {
            std::fprintf(out, "%s: holds\n", level.path.c_str());
        }
        // Flushed per level so that each verdict shows before the next, possibly long, series of
        // tries.
        std::fflush(out);
    }
    return allHold;
}
