// RenderBackend: where a frame's DrawList ends up — a window, an offscreen surface or nowhere
// (tests). RenderSystem owns one; every backend draws the same triangles and text.
#pragma once

#include "engine/base/Color.h"

class DrawList;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Whether the draw phase should render every frame (a window does; headless backends only
    // render when asked, e.g. for a screenshot).
    virtual bool wantsEveryFrame() const = 0;
    // Draws one frame of a logical screen of width x height pixels.
    virtual void Render(const DrawList& list, Color clearColor, int width, int height) = 0;
    virtual const char* name() const = 0;
};
