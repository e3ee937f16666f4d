// RenderSystem: builds each frame's DrawList — the clear colour and world renderers of the main
// camera, then the UI's screen passes — and hands it to the current backend. It hooks the frame
// loop's draw phase; headless backends only render on request (RenderFrame, Screenshot).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

class RenderSystem {
public:
    // Screen passes are drawn after the world, in ascending `order` (ties: registration order).
    // A UI canvas registers one pass in OnEnable and removes it in OnDisable/OnDestroy.
    static int AddScreenPass(int order, std::function<void(DrawList&)> pass);
    static void RemoveScreenPass(int id);

    // The logical screen, default 1080x1920; the window letterboxes it.
    static void SetScreenSize(int width, int height);
    static int screenWidth() { return width_; }
    static int screenHeight() { return height_; }

    // Hooks the draw phase (once, at start-up); frames then render whenever the backend wants
    // every frame (a window) and auto rendering is on.
    static void Install();
    static void SetAutoRender(bool autoRender) { autoRender_ = autoRender; }

    // The backend frames go to; a null backend until one is set.
    static void SetBackend(std::unique_ptr<RenderBackend> backend);
    static RenderBackend& backend();

    // Builds the current frame into `list` and returns the clear colour.
    static Color BuildFrame(DrawList& list);
    // Builds the current frame and renders it into the backend.
    static void RenderFrame();
    // Renders the current frame offscreen at the logical size and writes it as a PNG (top row
    // first); false with an error when it cannot.
    static bool Screenshot(const std::string& pngFile);

    // Device facts for diagnostics and the driver.
    static std::vector<std::string> supportedTextureFormats();
    static bool SupportsTextureFormat(const std::string& format);
    // The system RAM SDL reports, in MB (desktop GPUs share or exceed it).
    static int graphicsMemoryMB();

    // Tests: no passes, default screen, null backend, auto rendering on.
    static void Reset();

private:
    struct ScreenPass {
        int id;
        int order;
        std::function<void(DrawList&)> draw;
    };
    static void DrawScreenPasses(DrawList& list);

    static inline std::vector<ScreenPass> passes_;
    static inline int nextPassId_ = 1;
    static inline int width_ = 1080;
    static inline int height_ = 1920;
    static inline bool autoRender_ = true;
    static inline int drawHook_ = 0;
    static inline std::unique_ptr<RenderBackend> backend_;
    static inline DrawList frame_;
};
