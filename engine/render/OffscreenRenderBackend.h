// OffscreenRenderBackend: draws into a memory SDL surface of the logical screen size with our own
// software rasteriser (SurfaceCanvas). Needs no display, so headless runs, screenshots and tests
// use it. Renders only when asked (it does not want every frame).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/SurfaceCanvas.h"

struct SDL_Surface;

class OffscreenRenderBackend : public RenderBackend {
public:
    OffscreenRenderBackend() = default;
    ~OffscreenRenderBackend() override;
    OffscreenRenderBackend(const OffscreenRenderBackend&) = delete;
    OffscreenRenderBackend& operator=(const OffscreenRenderBackend&) = delete;

    bool wantsEveryFrame() const override { return false; }
    void Render(const DrawList& list, Color clearColor, int width, int height) override;
    const char* name() const override { return "offscreen"; }

    // The last frame as RGBA bytes, top row first; empty when there is none.
    std::vector<uint8_t> ReadPixels() const;
    // One pixel in logical screen coordinates (origin bottom-left); clear when outside.
    Color PixelAt(int x, int y) const;

private:
    bool Resize(int width, int height);
    void Release();

    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<SurfaceCanvas> canvas_;
    int width_ = 0;
    int height_ = 0;
};
