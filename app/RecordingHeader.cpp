// RecordingHeader: writing and reading the flags line of a recorded session.
#include "app/RecordingHeader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "engine/base/Application.h"
#include "engine/base/Settings.h"

namespace {
// Read refuses a flag that is not listed here, so one added to FlagsOfThisRun must be added here
// too, or new recordings will not replay.
constexpr const char* kRunShapingFlags[] = {
    "--seed", "--ads",     "--ad-fill",      "--ad-load-seconds",
    "--size", "--offline", "--review-fails", "--quit-dialog"};

// Compares only the part before '=', so --seed=7 is tested as --seed. Without '=' find gives npos
// and substr keeps the whole word.
bool IsRunShaping(const std::string& word) {
    const std::string name = word.substr(0, word.find('='));
    return std::any_of(std::begin(kRunShapingFlags), std::end(kRunShapingFlags),
                       [&name](const char* flag) { return name == flag; });
}

// Stream formatting drops trailing zeros: 1.0 becomes "1" and 0.5 stays "0.5", where
// std::to_string would write "1.000000". It keeps six significant digits.
std::string NumberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Blank lines count as comments, so they do not end the header. The npos test must come first, as
// it guards the index.
bool IsComment(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}
}  // namespace

// Network, fill and load time come from Settings rather than the command line, so values set by
// the settings asset are recorded as well.
std::vector<std::string> RecordingHeader::FlagsOfThisRun(const CommandLine& cl) {
    std::vector<std::string> flags = {
        "--seed",
        std::to_string(GameBoot::SeedOf(cl)),
        "--ads",
        Settings::GetString("ads.network", "test"),
        "--ad-fill",
        NumberText(Settings::GetNumber("ads.fill", 1.0)),
        "--ad-load-seconds",
        NumberText(Settings::GetNumber("ads.loadSeconds", 0.5)),
        "--size",
        std::to_string(cl.screenWidth) + "x" + std::to_string(cl.screenHeight)};
    if (Settings::GetBool("platform.offline")) flags.emplace_back("--offline");
    if (Settings::GetBool("review.fails")) flags.emplace_back("--review-fails");
    if (Application::offersQuit()) flags.emplace_back("--quit-dialog");
    return flags;
}

// Read splits the line at whitespace again, so a flag or value may not contain a space.
std::string RecordingHeader::Line(const std::vector<std::string>& flags) {
    std::string line = kPrefix;
    for (const std::string& flag : flags)
        line += " " + flag;
    return line;
}

bool RecordingHeader::Read(const std::string& file, std::vector<std::string>& flags,
                           std::string& error) {
    flags.clear();
    std::ifstream in(file);
    if (!in) return true;  // the replay itself reports the file it cannot read
    const std::string prefix = kPrefix;
    std::string line;
    // Stops at the first command, so a flags line further down is ignored. Several flags lines
    // above it add up in order.
    while (std::getline(in, line) && IsComment(line)) {
        // A starts-with test: the prefix has to stand in the first column, and an indented one is
        // an ordinary comment.
        if (line.rfind(prefix, 0) != 0) continue;
        std::istringstream words(line.substr(prefix.size()));
        for (std::string word; words >> word;) {
            // Only words that begin with "--" are checked; values such as 7 or 1080x1920 are
            // copied as they stand. On a refusal, flags still holds the words taken before it.
            if (word.rfind("--", 0) == 0 && !IsRunShaping(word)) {
                error = file + ": the flags line may not hold " + word +
                        " (only the flags that shape a run)";
                return false;
            }
            flags.push_back(word);
        }
    }
    return true;
}
