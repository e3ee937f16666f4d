// Window, input and frame pacing.
#include "app/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/AdOverlay.h"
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

bool WindowRunner::Open(const CommandLine& cl) {
    auto window = WindowRenderBackend::Open("Loo Dash", kWindowWidth, kWindowHeight);
    if (!window) {
        std::fprintf(
            stderr,
            "loodash: no window could be opened; run 'loodash --headless' to play without one\n");
        return false;
    }
    RenderSystem::SetBackend(std::move(window));
    input_ = std::make_shared<SdlInputSource>(cl.screenWidth, cl.screenHeight);
    if (cl.recordFile && !recorder_.Open(*cl.recordFile)) {
        std::fprintf(stderr, "loodash: cannot write the record file '%s'\n",
                     cl.recordFile->c_str());
        return false;
    }
    AdOverlay::Install();
    const bool recording = cl.recordFile.has_value();
    input_->SetObserver([this, recording](SdlInputSource::EventKind kind, Vector2 at) {
        // A full-screen test ad takes every press; only its close button does anything.
        if (kind == SdlInputSource::EventKind::PointerDown && AdOverlay::Press(at)) return;
        if (recording) recorder_.Record(kind, at);
    });
    Input::SetSource(input_);
    return true;
}

void WindowRunner::RunFrame(double seconds) {
    const auto dt = static_cast<float>(seconds);
    FrameLoop::RunFrame(std::min(dt, kMaxFrameSeconds), dt);
}

void WindowRunner::Close() {
    Input::SetSource(nullptr);
}

int WindowRunner::Run(const CommandLine& cl) {
    WindowRunner runner;
    if (!runner.Open(cl)) return 1;
    Uint64 last = SDL_GetPerformanceCounter();
    for (int frame = 0; !Application::quitRequested() && (!cl.frames || frame < *cl.frames);
         ++frame) {
        Uint64 now = SDL_GetPerformanceCounter();
        runner.RunFrame(Seconds(now - last));
        last = now;
        int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        double spent = Seconds(SDL_GetPerformanceCounter() - now);
        double budget = 1.0 / fps;
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
    runner.Close();
    return 0;
}
