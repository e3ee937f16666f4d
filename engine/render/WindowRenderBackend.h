// WindowRenderBackend: the game window. Uses an accelerated SDL renderer when there is one and
// the software renderer otherwise; the logical screen is letterboxed into the window by
// SDL_RenderSetLogicalSize, so the window can have any size. Presents with vsync where the
// driver offers it. A frame exactly like the one on screen is not drawn or presented again
// unless the window was exposed or resized meanwhile.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SdlCanvas.h"

struct SDL_Window;
struct SDL_Renderer;

class WindowRenderBackend : public RenderBackend {
public:
    // Opens a resizable window of width x height pixels; null (with an error that suggests
    // --headless when there is no display) when it cannot.
    static std::unique_ptr<WindowRenderBackend> Open(const std::string& title, int width,
                                                     int height);
    ~WindowRenderBackend() override;
    WindowRenderBackend(const WindowRenderBackend&) = delete;
    WindowRenderBackend& operator=(const WindowRenderBackend&) = delete;

    bool wantsEveryFrame() const override { return true; }
    void Render(const DrawList& list, Color clearColor, int width, int height) override;
    const char* name() const override { return accelerated_ ? "window" : "window-software"; }

    // For the window's title, size and event id.
    SDL_Window* window() const { return window_; }
    // Whether presenting waits for the display's vertical blank.
    bool vsync() const { return vsync_; }
    // Presents without waiting for the display from now on.
    void TurnOffVsync();
    // Whether the last Render presented a frame (false when nothing on screen changed).
    bool presentedLastFrame() const { return presented_; }

private:
    WindowRenderBackend(SDL_Window* window, SDL_Renderer* renderer, bool accelerated, bool vsync);
    static int WatchWindowEvents(void* self, union SDL_Event* event);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool accelerated_;
    bool vsync_;
    std::unique_ptr<SdlCanvas> canvas_;
    DrawList shown_;  // the frame on screen
    Color shownClear_;
    int shownWidth_ = 0;
    int shownHeight_ = 0;
    bool presented_ = false;
    std::atomic<bool> mustRedraw_{true};  // exposed, resized or not drawn yet
};
