// NullRenderBackend: counts frames, triangles and text items.
#include "engine/render/NullRenderBackend.h"

#include "engine/render/DrawList.h"

void NullRenderBackend::Render(const DrawList& list, Color clearColor, int /*width*/,
                               int /*height*/) {
    ++frames_;
    lastTriangles_ = list.triangleCount();
    lastTexts_ = static_cast<int>(list.texts().size());
    lastClear_ = clearColor;
}
