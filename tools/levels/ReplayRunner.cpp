// ReplayRunner: the script list, one replay per script and reading its outcome.
#include "tools/levels/ReplayRunner.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {
// Lists the recorded scripts in level order, replays each in a game process of its own and
// compares how it ended with what its name promises. Replay runs a temporary copy of the script
// with state queries added at the end, and OutcomeOf reads only the answers to those. Outcomes
// travel as text: "win", "loss", or a message starting with "failed", which can never equal the
// expected word and so counts as a failure.
constexpr const char* kModes[] = {"draw", "rope"};
// The menus appear a second after the decision; this covers a script that stops right at it.
constexpr int kOutcomePolls = 12;
constexpr const char* kLoseSuffix = ".lose";

struct ScriptOrder {
    int level;
    bool lose;
};

// Splits a name into its sort key: Level4.lose becomes 4 and true. A name of another form gets 1
// << 30, which puts it after the numbered levels.
ScriptOrder OrderOf(const std::string& stem) {
    static const std::regex kName(R"(Level(\d+)(\.lose)?)");
    std::smatch m;
    if (!std::regex_match(stem, m, kName)) return {1 << 30, false};
    return {std::stoi(m[1]), m[2].matched};
}

// The size test comes first because the subtraction would wrap around for a text shorter than the
// ending.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The script followed by polls for the menu that closes the level.
std::string WithOutcomePolls(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf() << "\n";
    // Twelve rounds of half a second watch for 6 seconds and add 24 commands, two a round; Replay
    // counts on that number. The line break added above keeps the first one off an unfinished last
    // line.
    for (int i = 0; i < kOutcomePolls; ++i)
        text << R"({"cmd":"wait","seconds":0.5})"
             << "\n"
             << R"({"cmd":"state"})"
             << "\n";
    return text.str();
}

// The first answer that says why the replay stopped.
std::string FailureOf(const GameProcess::Result& run) {
    for (const std::string& line : run.lines) {
        // With exceptions off, a line that is not JSON gives a discarded value, which is no object
        // and is passed over.
        json answer = json::parse(line, nullptr, false);
        if (answer.is_object() && answer.value("ok", true) == false)
            return answer.value("error", std::string("a command failed"));
    }
    std::string errors = run.errors;
    while (!errors.empty() && errors.back() == '\n')
        errors.pop_back();
    // Without a refused command, the last line of the error text is the reason. If it has only one
    // line, rfind gives npos, and adding 1 wraps to 0, which keeps it whole.
    return errors.empty() ? "exit status " + std::to_string(run.exitCode)
                          : errors.substr(errors.rfind('\n') + 1);
}
}  // namespace

std::vector<ReplayRunner::Script> ReplayRunner::Scripts(const std::string& only) const {
    std::vector<Script> scripts;
    for (const char* mode : kModes) {
        fs::path dir = fs::path(scriptsDir_) / mode;
        std::vector<Script> ofMode;
        std::error_code ignored;
        // With the error code, a missing mode folder yields no entries instead of throwing.
        for (const auto& entry : fs::directory_iterator(dir, ignored)) {
            if (entry.path().extension() != ".jsonl") continue;
            std::string name = std::string(mode) + "/" + entry.path().stem().string();
            if (only.empty() || name == only) ofMode.push_back({name, entry.path().string()});
        }
        // Directory order is unspecified. Comparing numbers puts Level9 before Level10, and false
        // before true puts Level4 before Level4.lose.
        std::sort(ofMode.begin(), ofMode.end(), [](const Script& a, const Script& b) {
            ScriptOrder x = OrderOf(fs::path(a.name).filename().string());
            ScriptOrder y = OrderOf(fs::path(b.name).filename().string());
            return std::tie(x.level, x.lose, a.name) < std::tie(y.level, y.lose, b.name);
        });
        scripts.insert(scripts.end(), ofMode.begin(), ofMode.end());
    }
    return scripts;
}

bool ReplayRunner::RunAll(const std::vector<Script>& scripts) const {
    bool allPassed = true;
    for (const Script& script : scripts) {
        std::string outcome = Replay(script);
        std::string expected = EndsWith(script.name, kLoseSuffix) ? "loss" : "win";
        if (outcome == "win" || outcome == "loss") {
            if (outcome != expected)
                outcome = "failed: ended in a " + outcome + ", not a " + expected;
        }
        // Replay has already run by now, so one failure does not stop the remaining scripts. An
        // empty list passes.
        allPassed = allPassed && outcome == expected;
        std::printf("%s: %s\n", script.name.c_str(), outcome.c_str());
        std::fflush(stdout);
    }
    return allPassed;
}

std::string ReplayRunner::Replay(const Script& script) const {
    char polled[] = "/tmp/loodash-levels-replay-XXXXXX";
    int fd = mkstemp(polled);
    if (fd < 0) return "failed: no temporary file for the replay";
    // Only the unique name is needed; the stream below opens the file again.
    close(fd);
    std::ofstream(polled) << WithOutcomePolls(script.file);
    GameProcess::Result run = game_.Run({"--headless", "--ad-fill", "0", "--replay", polled});
    unlink(polled);
    if (run.exitCode != 0) return "failed: " + FailureOf(run);
    // Takes the last 24 lines, or all if there are fewer, so a menu seen earlier in the script
    // does not decide the outcome. This needs one line of output per command.
    size_t trailer = std::min(run.lines.size(), static_cast<size_t>(2 * kOutcomePolls));
    return OutcomeOf({run.lines.end() - static_cast<std::ptrdiff_t>(trailer), run.lines.end()});
}

// The first answer that shows either menu decides; later ones are not looked at.
std::string ReplayRunner::OutcomeOf(const std::vector<std::string>& trailerAnswers) {
    for (const std::string& line : trailerAnswers) {
        json answer = json::parse(line, nullptr, false);
        if (!answer.is_object() || !answer.contains("menus")) continue;
        const json& menus = answer["menus"];
        if (menus.value("WinMenu", false)) return "win";
        if (menus.value("LoseMenu", false)) return "loss";
    }
    return "failed: neither the win nor the lose menu showed";
}
