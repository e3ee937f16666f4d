// Window, input, fullscreen, the remembered size and frame pacing: the simulation's fixed
// step runs off the measured frame time, so pacing the display changes how often frames
// come, not how the game moves.
#include "app/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/AdOverlay.h"
#include "app/FramePacer.h"
#include "app/InputRecorder.h"
#include "app/RecordingHeader.h"
#include "app/WindowSize.h"
#include "engine/base/Application.h"
#include "engine/base/Debug.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputSource.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowRenderBackend.h"
#include "engine/scene/FrameLoop.h"
#include "game/core/GameDriverCommands.h"

namespace {
// A long stall (a dragged window) must not turn into one huge step.
constexpr float kMaxFrameSeconds = 0.1f;
constexpr float kRecordedFrameSeconds = 1.0f / 60.0f;

// The windowed size while the window is fullscreen, taken as it went fullscreen.
WindowSize windowedSize;

double Seconds(Uint64 ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so a non-zero result
// covers both kinds of fullscreen.
bool IsFullscreen(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

WindowSize CurrentSize(SDL_Window* window) {
    WindowSize size;
    SDL_GetWindowSize(window, &size.width, &size.height);
    return size;
}
}  // namespace

void WindowRunner::ToggleFullscreen(SDL_Window* window) {
    const bool leaving = IsFullscreen(window);
    // Must be read before the switch, because afterwards the window reports its fullscreen size.
    if (!leaving) windowedSize = CurrentSize(window);
    // SDL returns 0 on success. On failure the window keeps its mode, and the size just stored is
    // still its windowed size.
    if (SDL_SetWindowFullscreen(window, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        std::fprintf(stderr, "loodash: fullscreen cannot be %s: %s\n", leaving ? "left" : "entered",
                     SDL_GetError());
        return;
    }
    // Not every window manager gives the old size back.
    if (leaving) SDL_SetWindowSize(window, windowedSize.width, windowedSize.height);
    Debug::Log(leaving ? "window: fullscreen off" : "window: fullscreen on");
}

void WindowRunner::RememberSize(SDL_Window* window) {
    const WindowSize size = IsFullscreen(window) ? windowedSize : CurrentSize(window);
    if (!WindowSize::Save(Application::persistentDataPath(), size))
        std::fprintf(stderr, "loodash: the window size cannot be saved in %s\n",
                     WindowSize::FileIn(Application::persistentDataPath()).c_str());
}

// Sets up backend, input, recorder and output files in turn, then runs one game frame per pass
// until a quit is requested or --frames is reached. A failed set-up step returns 1 before any
// frame runs.
int WindowRunner::Run(const CommandLine& cl) {
    const WindowSize size = WindowSize::Load(Application::persistentDataPath());
    // Gives RememberSize a valid size before fullscreen has ever been entered.
    windowedSize = size;
    auto backend = WindowRenderBackend::Open("Loo Dash", size.width, size.height);
    if (!backend) {
        std::fprintf(
            stderr,
            "loodash: no window could be opened; run 'loodash --headless' to play without one\n");
        return 1;
    }
    // Both raw pointers are taken before the move hands the backend to RenderSystem; the loop uses
    // them, so that backend has to stay installed until Run ends.
    WindowRenderBackend* screen = backend.get();
    SDL_Window* window = backend->window();
    RenderSystem::SetBackend(std::move(backend));
    // Set whatever --quit-dialog said, and before FlagsOfThisRun reads it, so a window recording
    // carries the flag.
    Application::SetOffersQuit(true);
    auto input = std::make_shared<SdlInputSource>(cl.screenWidth, cl.screenHeight);
    input->SetFullscreenToggle([window] { ToggleFullscreen(window); });
    const bool recording = cl.recordFile.has_value();
    InputRecorder recorder;
    if (recording && !recorder.Open(*cl.recordFile, RecordingHeader::FlagsOfThisRun(cl))) {
        std::fprintf(stderr, "loodash: cannot write the record file '%s'\n",
                     cl.recordFile->c_str());
        return 1;
    }
    AdOverlay::Install();
    input->SetObserver([&recorder, recording](const SdlInputSource::Event& event) {
        // A full-screen test ad takes every press; only its close button does anything.
        if (Input::blockedThisFrame()) {
            // Moves and releases are dropped while an ad blocks input, so the recorder never sees
            // the release of a press held at that moment; the loop makes up for it with
            // LiftSwallowedPointer.
            if (event.kind != SdlInputSource::EventKind::PointerDown) return;
            const AdOverlay::Outcome outcome = AdOverlay::Press(event.position);
            // Relies on the order of the Outcome values: Closed and those after it count as the ad
            // ending, and lower ones are not recorded.
            if (recording && outcome >= AdOverlay::Outcome::Closed)
                recorder.RecordAd(outcome == AdOverlay::Outcome::Rewarded);
            return;
        }
        if (recording) recorder.Record(event);
    });
    Input::SetSource(input);
    // The file closes when Run returns. unique_ptr does not call fclose on a null pointer, so
    // having no file is fine.
    std::unique_ptr<FILE, int (*)(FILE*)> frameTimes(
        cl.frameTimesFile ? std::fopen(cl.frameTimesFile->c_str(), "w") : nullptr, std::fclose);
    if (cl.frameTimesFile && !frameTimes) {
        std::fprintf(stderr, "loodash: cannot write the frame-times file '%s'\n",
                     cl.frameTimesFile->c_str());
        return 1;
    }

    FramePacer pacer(1.0 / 60);
    Uint64 last = SDL_GetPerformanceCounter();
    for (int frame = 0; !Application::quitRequested() && (!cl.frames || frame < *cl.frames);
         ++frame) {
        Uint64 now = SDL_GetPerformanceCounter();
        // Measured from frame start to frame start, so it includes the pacer's wait.
        float dt = static_cast<float>(Seconds(now - last));
        last = now;
        // Recording ignores the measured time. Otherwise the frame gets the capped time and the
        // real one: a stall of 0.5 s passes 0.1 and 0.5.
        if (recording)
            FrameLoop::RunFrame(kRecordedFrameSeconds);
        else
            FrameLoop::RunFrame(std::min(dt, kMaxFrameSeconds), dt);
        if (recording) {
            // Asked after RunFrame, when the answer is about the frame just played, and before
            // Tick, so the release is written ahead of any step that covers this frame.
            if (Input::blockedThisFrame()) recorder.LiftSwallowedPointer();
            recorder.Tick();
        }
        // Columns are the frame's start in milliseconds on the performance counter, the
        // milliseconds of work, and 1 if it was presented. Written before EndFrame, so the pacing
        // wait is not counted as work.
        if (frameTimes)
            std::fprintf(frameTimes.get(), "%.3f %.3f %d\n", Seconds(now) * 1000.0,
                         Seconds(SDL_GetPerformanceCounter() - now) * 1000.0,
                         screen->presentedLastFrame() ? 1 : 0);
        // Read again each frame, so a changed target applies at once; zero or a negative rate
        // means 60.
        int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        pacer.SetPeriod(1.0 / fps);
        // A skipped present did not wait for the display, so such a frame is paced by the
        // deadlines even with vsync on.
        pacer.EndFrame(screen->vsync() && screen->presentedLastFrame());
        // The rejection is never withdrawn, so this call repeats after every later frame.
        if (pacer.vsyncRejected()) screen->TurnOffVsync();
    }
    if (recording) recorder.Finish(GameDriverCommands::State());
    RememberSize(window);
    // The source's observer refers to recorder, a local of Run, so the engine has to drop the
    // source before Run returns.
    Input::SetSource(nullptr);
    return 0;
}
