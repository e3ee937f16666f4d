// RecordingHeader: the line at the top of a recorded session that states the flags shaping
// the run — seed, ad network, fill and load time, screen size, offline, review failure and
// the window's quit dialog —
// so that `--replay` runs it as it was recorded:
//     # flags: --seed 7 --ads test --ad-fill 1 --ad-load-seconds 0.5 --size 1080x1920
// Being a comment, it is skipped by any reader of driver files that knows nothing of it. A
// replay applies the flags before its own command line, so a flag given there wins. Only
// these flags may appear: a file cannot move the data folder or name files to write.
#pragma once

#include <string>
#include <vector>

struct CommandLine;

class RecordingHeader {
public:
    static constexpr const char* kPrefix = "# flags:";

    // The flags of this run, read from the configured engine (after GameBoot).
    static std::vector<std::string> FlagsOfThisRun(const CommandLine& cl);
    static std::string Line(const std::vector<std::string>& flags);
    // The flags of the header among the file's leading comment lines (none without one, or
    // when the file cannot be read); false with `error` set when it names another flag.
    static bool Read(const std::string& file, std::vector<std::string>& flags, std::string& error);
};
