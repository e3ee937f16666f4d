// BrowserWindow: the canvas as the window backend, SDL's events as the input.
#include "app/web/BrowserWindow.h"

#include <algorithm>
#include <cstdio>

#include "app/AdOverlay.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputSource.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowRenderBackend.h"
#include "engine/scene/FrameLoop.h"

namespace {
// The canvas's first size; the page's style then sizes it to the viewport.
constexpr int kCanvasWidth = 540;
constexpr int kCanvasHeight = 960;
// A tab that was in the background must not come back with one huge step.
constexpr float kMaxFrameSeconds = 0.1f;
}  // namespace

bool BrowserWindow::Open(const CommandLine& cl) {
    auto backend = WindowRenderBackend::Open("Loo Dash", kCanvasWidth, kCanvasHeight);
    if (!backend) {
        std::fprintf(stderr, "loodash: the page's canvas cannot be drawn on\n");
        return false;
    }
    RenderSystem::SetBackend(std::move(backend));
    input_ = std::make_shared<SdlInputSource>(cl.screenWidth, cl.screenHeight);
    AdOverlay::Install();
    // A full-screen test ad takes every press; only its close button does anything.
    input_->SetObserver([](const SdlInputSource::Event& event) {
        if (Input::blockedThisFrame() && event.kind == SdlInputSource::EventKind::PointerDown)
            AdOverlay::Press(event.position);
    });
    Input::SetSource(input_);
    return true;
}

void BrowserWindow::RunFrame(double seconds) {
    const auto dt = static_cast<float>(seconds);
    FrameLoop::RunFrame(std::min(dt, kMaxFrameSeconds), dt);
}
