// OffscreenRenderBackend: a 32-bit surface and its canvas, rebuilt when the logical screen size
// changes.
#include "engine/render/OffscreenRenderBackend.h"

#include <SDL.h>

#include <string>

#include "engine/base/Debug.h"

OffscreenRenderBackend::~OffscreenRenderBackend() {
    Release();
}

void OffscreenRenderBackend::Render(const DrawList& list, Color clearColor, int width, int height) {
    // A failed Resize leaves surface_ null and the sizes at 0, so this frame is dropped and the
    // next Render tries again.
    if ((width != width_ || height != height_ || !surface_) && !Resize(width, height)) return;
    canvas_->Draw(list, clearColor);
}

bool OffscreenRenderBackend::Resize(int width, int height) {
    // Releasing first also zeroes the size. If the new surface cannot be made, ReadPixels and
    // PixelAt then see no surface instead of the previous frame.
    Release();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Debug::LogError("OffscreenRenderBackend: cannot make a " + std::to_string(width) + "x" +
                        std::to_string(height) + " surface: " + SDL_GetError());
        return false;
    }
    canvas_ = std::make_unique<SurfaceCanvas>(surface_);
    width_ = width;
    height_ = height;
    return true;
}

void OffscreenRenderBackend::Release() {
    // The canvas was built on surface_, so it goes before the surface is freed.
    canvas_.reset();
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    width_ = 0;
    height_ = 0;
}

std::vector<uint8_t> OffscreenRenderBackend::ReadPixels() const {
    if (!surface_) return {};
    std::vector<uint8_t> rgba(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    // The source rows are surface_->pitch bytes apart, while the result is packed at width * 4
    // bytes per row, which is the layout PngWriter::Write checks for. RGBA32 names the byte order
    // R, G, B, A on any endianness.
    if (SDL_ConvertPixels(width_, height_, surface_->format->format, surface_->pixels,
                          surface_->pitch, SDL_PIXELFORMAT_RGBA32, rgba.data(), width_ * 4) != 0) {
        Debug::LogError(std::string("OffscreenRenderBackend: cannot read pixels: ") +
                        SDL_GetError());
        return {};
    }
    return rgba;
}

Color OffscreenRenderBackend::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    // y counts up from the bottom but rows are stored from the top: at height 1920, y = 0 reads
    // row 1919. The pitch is in bytes, so the row is found with a byte pointer before the cast to
    // 32-bit pixels.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) +
                      static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(surface_->pitch);
    Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}
