// WindowRenderBackend: window and renderer set-up, letterboxing and presenting.
#include "engine/render/WindowRenderBackend.h"

#include <SDL.h>

#include "engine/base/Debug.h"

// Opens the game window, draws a frame's draw list into it through an SDL renderer and presents
// the result. Open acquires video subsystem, window and renderer in that order and undoes what it
// has acquired if a later step fails; the destructor releases the same chain backwards. Render
// compares each frame with the last one shown and returns early when nothing differs. An SDL event
// watch overrides that comparison by raising a shared flag whenever the window itself changes.
std::unique_ptr<WindowRenderBackend> WindowRenderBackend::Open(const std::string& title, int width,
                                                               int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("No display available (") + SDL_GetError() +
                        "); run with --headless to play without a window");
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Debug::LogError(std::string("Cannot open the game window: ") + SDL_GetError() +
                        "; run with --headless to play without a window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    bool accelerated = true;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Tries the next weaker renderer only when the last attempt gave null: accelerated with vsync,
    // accelerated without, then software.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        accelerated = false;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Debug::LogError(std::string("Cannot draw into the game window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it has to be set before the canvas makes
    // any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // smooth text when scaled
    SDL_RendererInfo info{};
    // Asks the renderer what it really got, since the fallbacks above do not request vsync; a
    // failed query counts as no vsync.
    bool vsync =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return std::unique_ptr<WindowRenderBackend>(
        new WindowRenderBackend(window, renderer, accelerated, vsync));
}

WindowRenderBackend::WindowRenderBackend(SDL_Window* window, SDL_Renderer* renderer,
                                         bool accelerated, bool vsync)
    : window_(window),
      renderer_(renderer),
      accelerated_(accelerated),
      vsync_(vsync),
      canvas_(std::make_unique<SdlCanvas>(renderer)) {
    // SDL keeps the raw `this` pointer, so the destructor must remove the watch with the same
    // function and argument.
    SDL_AddEventWatch(&WindowRenderBackend::WatchWindowEvents, this);
}

int WindowRenderBackend::WatchWindowEvents(void* self, SDL_Event* event) {
    auto* backend = static_cast<WindowRenderBackend*>(self);
    if (event->type == SDL_WINDOWEVENT &&
        event->window.windowID == SDL_GetWindowID(backend->window_))
        backend->mustRedraw_ = true;  // exposed, resized, shown: the old picture may be gone
    // SDL ignores a watcher's result; the event still reaches the queue.
    return 0;
}

void WindowRenderBackend::TurnOffVsync() {
    // The flag changes only if SDL accepts, so vsync() keeps telling the truth after a refusal.
    if (vsync_ && SDL_RenderSetVSync(renderer_, 0) == 0) vsync_ = false;
}

WindowRenderBackend::~WindowRenderBackend() {
    // The watch goes first because its callback reads window_, which is destroyed below.
    SDL_DelEventWatch(&WindowRenderBackend::WatchWindowEvents, this);
    canvas_.reset();  // its textures belong to the renderer
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowRenderBackend::Render(const DrawList& list, Color clearColor, int width, int height) {
    // The exchange stands first so that it runs on every call and short-circuiting cannot skip it.
    // Clearing the flag before drawing means an expose that arrives during the draw survives and
    // forces the next frame.
    presented_ = mustRedraw_.exchange(false) || width != shownWidth_ || height != shownHeight_ ||
                 !(clearColor == shownClear_) || !list.SameAs(shown_);
    if (!presented_) return;
    shown_ = list;
    shownClear_ = clearColor;
    shownWidth_ = width;
    shownHeight_ = height;
    SDL_RenderSetLogicalSize(renderer_, width, height);
    // Black bars around the letterboxed screen; the canvas fills the screen itself.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    canvas_->Draw(list, clearColor, height);
    SDL_RenderPresent(renderer_);
}
