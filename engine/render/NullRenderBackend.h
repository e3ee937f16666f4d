// NullRenderBackend: draws nothing and remembers what it was given, so tests can check what a
// frame would have drawn without a display or a rasteriser.
#pragma once

#include "engine/render/RenderBackend.h"

class NullRenderBackend : public RenderBackend {
public:
    bool wantsEveryFrame() const override { return everyFrame_; }
    void Render(const DrawList& list, Color clearColor, int width, int height) override;
    const char* name() const override { return "null"; }

    // Tests that want the draw phase to render without asking.
    void SetWantsEveryFrame(bool everyFrame) { everyFrame_ = everyFrame; }

    int framesRendered() const { return frames_; }
    int lastTriangleCount() const { return lastTriangles_; }
    int lastTextCount() const { return lastTexts_; }
    Color lastClearColor() const { return lastClear_; }

private:
    bool everyFrame_ = false;
    int frames_ = 0;
    int lastTriangles_ = 0;
    int lastTexts_ = 0;
    Color lastClear_;
};
