// Window, input and frame pacing: the simulation's fixed step runs off the measured frame
// time, so pacing the display changes how often frames come, not how the game moves.
#include "app/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/AdOverlay.h"
#include "app/FramePacer.h"
#include "app/InputRecorder.h"
#include "engine/base/Application.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputSource.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowRenderBackend.h"
#include "engine/scene/FrameLoop.h"

namespace {
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
// A long stall (a dragged window) must not turn into one huge step.
constexpr float kMaxFrameSeconds = 0.1f;

double Seconds(Uint64 ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

int WindowRunner::Run(const CommandLine& cl) {
    auto window = WindowRenderBackend::Open("Loo Dash", kWindowWidth, kWindowHeight);
    if (!window) {
        std::fprintf(
            stderr,
            "loodash: no window could be opened; run 'loodash --headless' to play without one\n");
        return 1;
    }
    WindowRenderBackend* screen = window.get();
    RenderSystem::SetBackend(std::move(window));
    auto input = std::make_shared<SdlInputSource>(cl.screenHeight);
    InputRecorder recorder;
    if (cl.recordFile && !recorder.Open(*cl.recordFile)) {
        std::fprintf(stderr, "loodash: cannot write the record file '%s'\n",
                     cl.recordFile->c_str());
        return 1;
    }
    AdOverlay::Install();
    const bool recording = cl.recordFile.has_value();
    input->SetObserver([&recorder, recording](SdlInputSource::EventKind kind, Vector2 at) {
        // A full-screen test ad takes every press; only its close button does anything.
        if (kind == SdlInputSource::EventKind::PointerDown && AdOverlay::Press(at)) return;
        if (recording) recorder.Record(kind, at);
    });
    Input::SetSource(input);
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
        float dt = static_cast<float>(Seconds(now - last));
        last = now;
        FrameLoop::RunFrame(std::min(dt, kMaxFrameSeconds), dt);
        if (frameTimes)
            std::fprintf(frameTimes.get(), "%.3f %.3f %d\n", Seconds(now) * 1000.0,
                         Seconds(SDL_GetPerformanceCounter() - now) * 1000.0,
                         screen->presentedLastFrame() ? 1 : 0);
        int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        pacer.SetPeriod(1.0 / fps);
        pacer.EndFrame(screen->vsync() && screen->presentedLastFrame());
        if (pacer.vsyncRejected()) screen->TurnOffVsync();
    }
    Input::SetSource(nullptr);
    return 0;
}
