// Flag table, parsing and the usage text.
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

namespace {
// One row of the flag table, which drives both parsing and the usage text, so a new flag needs
// only a new row. Parse finds the row by name, uses `argument` to decide whether a value is
// expected, and hands that value to `apply`, which stores it in the CommandLine or returns false
// to refuse it. A switch gets an empty string.
struct Flag {
    const char* name;
    const char* argument;  // null for a switch
    const char* help;
    std::function<bool(CommandLine&, const std::string&)> apply;
};

// Accepts the text only when the whole of it is one number that fits T. "12px" stops before the
// end, an empty text has no digits and an overflowing one sets `ec`, so all three are refused.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Checks the form only, not the range, which each caller tests for itself. `end` must land on the
// last character, so "0.5s" is refused, and the empty text needs its own test because there `end`
// equals the start as well.
bool ParseUnitFloat(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

// Splits at the first 'x': "1080x1920" gives 1080 and 1920, while "10x20x30" fails because "20x30"
// is not a number. Each side may be from 16 to 8192, both included, and the size is stored only
// once both sides have passed.
bool ParseSize(const std::string& text, CommandLine& cl) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    cl.screenWidth = w;
    cl.screenHeight = h;
    return true;
}

// Makes the `apply` of a flag that overrides a runtime setting. A numeric value is parsed only to
// check it, so -1 is refused, and the text is then stored as written. The lambda keeps the bare
// `key` pointer, so callers must pass a string that outlives the table, such as a literal.
std::function<bool(CommandLine&, const std::string&)> Setting(const char* key, bool numeric) {
    return [key, numeric](CommandLine& cl, const std::string& value) {
        double number = 0;
        if (numeric && (!ParseUnitFloat(value, number) || number < 0)) return false;
        cl.settingOverrides.emplace_back(key, value);
        return true;
    };
}

std::function<bool(CommandLine&, const std::string&)> SettingSwitch(const char* key) {
    return [key](CommandLine& cl, const std::string&) {
        cl.settingOverrides.emplace_back(key, "true");
        return true;
    };
}

// Built on the first call and never changed afterwards, so the row pointers FindFlag returns stay
// valid. Usage lists the rows in this order. In the switch rows the assignment is also the return
// value: it sets the field and reports success.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--help", nullptr, "show this help and exit",
         [](CommandLine& c, const std::string&) { return c.help = true; }},
        {"--version", nullptr, "print the version and exit",
         [](CommandLine& c, const std::string&) { return c.version = true; }},
        {"--headless", nullptr, "run without a window",
         [](CommandLine& c, const std::string&) { return c.headless = true; }},
        {"--drive", nullptr, "read automation commands (JSON lines) on standard input",
         [](CommandLine& c, const std::string&) { return c.drive = c.headless = true; }},
        {"--replay", "FILE", "run automation commands from FILE; exit 1 at the first failure",
         [](CommandLine& c, const std::string& v) {
             c.replayFile = v;
             return c.headless = true;
         }},
        {"--record", "FILE", "write the window session as a replayable file",
         [](CommandLine& c, const std::string& v) {
             c.recordFile = v;
             return true;
         }},
        {"--frame-times", "FILE",
         "write each window frame's start and work (ms) and whether it was presented to FILE",
         [](CommandLine& c, const std::string& v) {
             c.frameTimesFile = v;
             return !v.empty();
         }},
        {"--frames", "N", "quit after N frames",
         [](CommandLine& c, const std::string& v) {
             int n = 0;
             if (!ParseNumber(v, n) || n < 0) return false;
             c.frames = n;
             return true;
         }},
        {"--data-dir", "DIR", "where the profile, analytics log and reminders live",
         [](CommandLine& c, const std::string& v) {
             c.dataDir = v;
             return !v.empty();
         }},
        {"--seed", "N", "seed every random choice",
         [](CommandLine& c, const std::string& v) {
             unsigned n = 0;
             // Parsing into an unsigned type refuses a negative seed instead of wrapping it.
             if (!ParseNumber(v, n)) return false;
             c.seed = n;
             return true;
         }},
        {"--log", nullptr, "keep the debug log on after start-up",
         [](CommandLine& c, const std::string&) { return c.log = true; }},
        {"--size", "WxH", "logical screen size in pixels (default 1080x1920)",
         [](CommandLine& c, const std::string& v) { return ParseSize(v, c); }},
        {"--ads", "NETWORK",
         "none: no ads, rewards at once (default); test: stand-in ads (--drive/--replay)",
         [](CommandLine& c, const std::string& v) {
             if (v != "none" && v != "test") return false;
             c.settingOverrides.emplace_back("ads.network", v);
             return true;
         }},
        {"--ad-fill", "F", "test-ad fill rate from 0 to 1 (default 1)",
         [](CommandLine& c, const std::string& v) {
             double f = 0;
             if (!ParseUnitFloat(v, f) || f < 0 || f > 1) return false;
             c.settingOverrides.emplace_back("ads.fill", v);
             return true;
         }},
        {"--ad-load-seconds", "S", "test-ad load latency in seconds (default 0.5)",
         Setting("ads.loadSeconds", true)},
        {"--remote-config", "ADDRESS-OR-FILE", "remote configuration source",
         Setting("remoteConfig.source", false)},
        {"--remote-config-deadline", "S",
         "give up a remote configuration fetch after S seconds (default 10)",
         Setting("remoteConfig.deadlineSeconds", true)},
        {"--remote-config-max-bytes", "N",
         "refuse a remote configuration document above N bytes (default 1048576)",
         Setting("remoteConfig.maxBytes", true)},
        {"--quit-dialog", nullptr,
         "the back key on the main menu asks whether to quit, as in the window",
         [](CommandLine& c, const std::string&) { return c.quitDialog = true; }},
        {"--review-fails", nullptr, "the in-app review request fails",
         SettingSwitch("review.fails")},
        {"--offline", nullptr, "the platform reports no internet",
         SettingSwitch("platform.offline")},
    };
    return flags;
}

const Flag* FindFlag(const std::string& name) {
    for (const Flag& f : Flags())
        if (name == f.name) return &f;
    return nullptr;
}
}  // namespace

// Reads from args[0], so the caller must leave out the program name. The first bad flag ends the
// parse and the partly filled result is dropped; --help and --version do not stop it, so a bad
// flag after them is still an error.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so a value may hold more of them: "--data-dir=a=b" gives
        // "a=b".
        if (auto eq = name.find('='); eq != std::string::npos && name.rfind("--", 0) == 0) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const Flag* flag = FindFlag(name);
        if (!flag) {
            error = "unknown flag '" + args[i] + "' (see --help)";
            return std::nullopt;
        }
        std::string value;
        if (flag->argument) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Moves `i` past the value, or the next round would look it up as a flag.
                value = args[++i];
            } else {
                error = name + " needs " + flag->argument;
                return std::nullopt;
            }
        } else if (inlineValue) {
            error = name + " takes no value";
            return std::nullopt;
        }
        if (!flag->apply(cl, value)) {
            error = "bad value '" + value + "' for " + name;
            return std::nullopt;
        }
    }
    return cl;
}

std::string CommandLine::Usage() {
    std::string text = "usage: loodash [flags]\n\nflags:\n";
    for (const Flag& f : Flags()) {
        std::string left =
            std::string("  ") + f.name + (f.argument ? std::string(" ") + f.argument : "");
        // Help texts start at column 34. The longest left part, --remote-config with its argument,
        // takes 33 characters, which leaves one space; a longer one would run straight into its
        // help.
        if (left.size() < 34) left.resize(34, ' ');
        text += left + f.help + "\n";
    }
    return text;
}
