// RenderSystem: frame assembly, screen passes and the backend switch.
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/OffscreenRenderBackend.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkeletonFigure.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

// One thing drawn in the world, with its place in the back-to-front order.
struct WorldItem {
    int layer;
    int order;
    std::function<void(DrawList&, const Camera&)> draw;
};

// Renderers and skeleton figures in hierarchy order; a figure sorts with a renderer on its
// object when it has one (as figures carry their sorting on a mesh renderer).
std::vector<WorldItem> CollectWorldItems() {
    std::vector<WorldItem> items;
    // Components are cast straight to the kinds drawn: a failed cast compares type names.
    for (Component* component : FindObjectsOfType<Component>()) {
        if (auto* renderer = dynamic_cast<Renderer*>(component)) {
            if (!renderer->enabled()) continue;
            items.push_back({renderer->sortingLayerID(), renderer->sortingOrder,
                             [renderer](DrawList& list, const Camera& camera) {
                                 renderer->Draw(list, camera);
                             }});
        } else if (auto* figure = dynamic_cast<SkeletonAnimation*>(component);
                   figure && figure->enabled()) {
            auto* sorting = figure->GetComponent<Renderer>();
            items.push_back({sorting ? sorting->sortingLayerID() : SortingLayers::DefaultId(),
                             sorting ? sorting->sortingOrder : 0,
                             [figure](DrawList& list, const Camera& camera) {
                                 SkeletonFigure::DrawInWorld(list, *figure, camera);
                             }});
        }
    }
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    return items;
}

// Screenshots of a window or null run go through their own surface renderer, kept for reuse.
std::unique_ptr<OffscreenRenderBackend>& ScreenshotBackend() {
    static std::unique_ptr<OffscreenRenderBackend> backend;
    return backend;
}

}  // namespace

int RenderSystem::AddScreenPass(int order, std::function<void(DrawList&)> pass) {
    // Ids are not reused, even after Reset, so an old id cannot remove a newer pass.
    int id = nextPassId_++;
    ScreenPass entry{id, order, std::move(pass)};
    // After every pass of the same order, so ties keep registration order.
    auto at = std::upper_bound(passes_.begin(), passes_.end(), order,
                               [](int o, const ScreenPass& p) { return o < p.order; });
    // With orders 0, 5, 5, 10 in the list, a new 5 goes just before the 10. The list stays sorted
    // this way, which upper_bound depends on.
    passes_.insert(at, std::move(entry));
    return id;
}

// An id that is not in the list changes nothing.
void RenderSystem::RemoveScreenPass(int id) {
    std::erase_if(passes_, [id](const ScreenPass& p) { return p.id == id; });
}

void RenderSystem::SetScreenSize(int width, int height) {
    // A refused size leaves the previous one in place.
    if (width <= 0 || height <= 0) {
        Debug::LogError("RenderSystem::SetScreenSize: " + std::to_string(width) + "x" +
                        std::to_string(height) + " is not a screen size");
        return;
    }
    width_ = width;
    height_ = height;
}

void RenderSystem::Install() {
    // A drawHook_ of 0 means not hooked yet, so further calls do not add a second render per
    // frame.
    if (drawHook_ != 0) return;
    drawHook_ = FrameLoop::AddHook(FrameLoop::Phase::Draw, [] {
        // The backend is looked up on each draw, so one set after Install is picked up without
        // hooking again.
        if (autoRender_ && backend().wantsEveryFrame()) RenderFrame();
    });
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // The previous backend is destroyed here. Passing null is allowed: the next backend() call
    // then creates a null backend.
    backend_ = std::move(backend);
}

RenderBackend& RenderSystem::backend() {
    if (!backend_) backend_ = std::make_unique<NullRenderBackend>();
    return *backend_;
}

// The list is filled from back to front: world items first, then screen passes on top. Without a
// main camera the world is skipped, but the screen passes are still drawn, over black.
Color RenderSystem::BuildFrame(DrawList& list) {
    list.Clear();
    Camera* camera = Camera::main();
    if (camera) {
        for (const WorldItem& item : CollectWorldItems())
            item.draw(list, *camera);
    }
    DrawScreenPasses(list);
    return camera ? camera->backgroundColor : Color::black();
}

void RenderSystem::RenderFrame() {
    Color clear = BuildFrame(frame_);
    backend().Render(frame_, clear, width_, height_);
}

bool RenderSystem::Screenshot(const std::string& pngFile) {
    // An offscreen backend that is already current takes the screenshot itself; for other kinds a
    // separate one is created on first use, so the current backend is left untouched.
    auto* offscreen = dynamic_cast<OffscreenRenderBackend*>(&backend());
    if (!offscreen) {
        if (!ScreenshotBackend()) ScreenshotBackend() = std::make_unique<OffscreenRenderBackend>();
        offscreen = ScreenshotBackend().get();
    }
    // The frame is built again for the screenshot, so renderers and screen passes run once more
    // and frame_ is overwritten.
    Color clear = BuildFrame(frame_);
    offscreen->Render(frame_, clear, width_, height_);
    std::vector<uint8_t> pixels = offscreen->ReadPixels();
    std::string error;
    // ReadPixels returns nothing when the surface could not be made or its pixels could not be
    // converted. Both this case and a failed write end at the log line below.
    if (pixels.empty()) {
        error = "nothing was rendered";
    } else if (PngWriter::Write(pngFile, width_, height_, pixels, error)) {
        return true;
    }
    Debug::LogError("RenderSystem::Screenshot: " + pngFile + ": " + error);
    return false;
}

std::vector<std::string> RenderSystem::supportedTextureFormats() {
    // What a desktop GPU samples; the compressed mobile formats (ASTC, ETC) are not among them.
    return {"RGBA32", "ARGB32", "RGB24", "RGB565", "RGBA4444",
            "Alpha8", "R8",     "DXT1",  "DXT5",   "BC7"};
}

bool RenderSystem::SupportsTextureFormat(const std::string& format) {
    auto formats = supportedTextureFormats();
    return std::find(formats.begin(), formats.end(), format) != formats.end();
}

int RenderSystem::graphicsMemoryMB() {
    return SDL_GetSystemRAM();
}

// nextPassId_ and drawHook_ keep their values. The frame loop hook is not removed here, so
// clearing drawHook_ would let a later Install add a second one.
void RenderSystem::Reset() {
    passes_.clear();
    width_ = 1080;
    height_ = 1920;
    autoRender_ = true;
    backend_.reset();
    ScreenshotBackend().reset();
    frame_.Clear();
}

void RenderSystem::DrawScreenPasses(DrawList& list) {
    auto passes = passes_;  // a pass may add or remove passes
    // Working on the copy means that a pass added during this loop is first drawn in the next
    // frame, and one removed during it is still called in this frame.
    for (const ScreenPass& pass : passes)
        pass.draw(list);
}
