// loodash: the game's executable. Parses the flags, prepares the data folder, the
// settings and the engine, then runs the game headless or in a window.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DataDirectory.h"
#include "app/Driver.h"
#include "app/GameBoot.h"
#include "app/GameCommands.h"
#include "app/RecordingHeader.h"
#include "app/WindowRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Application.h"
#include "engine/scene/FrameLoop.h"

namespace {
// Turns the command line into one of three runs: the driver, a plain headless loop or the window.
// Each preparation step must succeed before the next uses its result; a failure goes to stderr and
// ends the process, with status 2 for bad flags and 1 for later steps. Otherwise the chosen run's
// status becomes the exit status.
constexpr float kFrameSeconds = 1.0f / 60.0f;

// A variable that is set but empty counts as no display.
bool DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int RunDriver(const CommandLine& cl) {
    GameCommands::Register();
    Driver driver;
    if (!cl.replayFile) return driver.Run(std::cin, std::cout, false);
    std::ifstream script(*cl.replayFile);
    if (!script) {
        std::fprintf(stderr, "loodash: replay file '%s' cannot be read\n", cl.replayFile->c_str());
        return 1;
    }
    return driver.Run(script, std::cout, true);
}

int RunHeadless(const CommandLine& cl) {
    // The quit request is tested before each frame. A limit of 3 runs frames 0, 1 and 2, and
    // without a limit only a quit request ends the loop.
    for (int frame = 0; !Application::quitRequested() && (!cl.frames || frame < *cl.frames);
         ++frame)
        FrameLoop::RunFrame(kFrameSeconds);
    return 0;
}

// The command line, after the flags a replayed recording states (its own flags win).
std::optional<CommandLine> ParseWithRecordedFlags(const std::vector<std::string>& args,
                                                  std::string& error) {
    // This first parse finds out whether there is a replay file; without one its result, good or
    // bad, is final.
    auto cl = CommandLine::Parse(args, error);
    if (!cl || !cl->replayFile) return cl;
    std::vector<std::string> flags;
    if (!RecordingHeader::Read(*cl->replayFile, flags, error)) return std::nullopt;
    if (flags.empty()) return cl;
    // Copied because the next parse overwrites cl, and the error message still needs the path if
    // that parse fails.
    const std::string file = *cl->replayFile;
    flags.insert(flags.end(), args.begin(), args.end());
    cl = CommandLine::Parse(flags, error);
    if (!cl) error = file + ": " + error;
    return cl;
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto cl = ParseWithRecordedFlags(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!cl) {
        std::fprintf(stderr, "loodash: %s\n", error.c_str());
        return 2;
    }
    // Help and version are answered before the display check and the data folder, so they need
    // neither.
    if (cl->help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (cl->version) {
        std::printf("loodash %s\n", Application::version().c_str());
        return 0;
    }
    if (!cl->headless && !DisplayAvailable()) {
        std::fprintf(stderr,
                     "loodash: no display is available; run 'loodash --headless' to play without a "
                     "window (or start an X server such as Xvfb)\n");
        return 1;
    }
    auto data = DataDirectory::Prepare(cl->dataDir, cl->automated(), error);
    if (!data) {
        std::fprintf(stderr, "loodash: %s\n", error.c_str());
        return 1;
    }
    GameBoot::ConfigureEngine(*cl, *data);
    if (!GameBoot::OpenFirstScene()) {
        std::fprintf(stderr,
                     "loodash: the game's scenes cannot be loaded (see the errors above)\n");
        return 1;
    }
    AudioSystem::Init(!cl->headless);
    // Automation is tested first, so a run that is both automated and headless goes to the driver.
    int status = cl->automated() ? RunDriver(*cl)
                 : cl->headless  ? RunHeadless(*cl)
                                 : WindowRunner::Run(*cl);
    // The status is held in a variable so that shutdown happens after the run but before the
    // process returns it.
    GameBoot::Shutdown();
    return status;
}
