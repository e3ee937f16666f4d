// SdlCanvas: replays a DrawList into an SDL_Renderer — triangle runs through SDL_RenderGeometry,
// text as cached line textures tinted at draw time. Flips y, since SDL counts pixels from the
// top. The window backend owns one.
#pragma once

#include <vector>

#include <SDL.h>

#include "engine/base/Color.h"
#include "engine/render/TextLayoutCache.h"
#include "engine/render/TextLineCache.h"

class DrawList;
struct DrawText;

class SdlCanvas {
public:
    explicit SdlCanvas(SDL_Renderer* renderer);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Fills the logical screen with `clearColor` and draws the list on a logical screen
    // `height` pixels high.
    void Draw(const DrawList& list, Color clearColor, int height);

private:
    void DrawTriangles(const int* indices, int indexCount);
    void DrawTextItem(const DrawText& text, int height);

    SDL_Renderer* renderer_;
    SDL_Texture* white_ = nullptr;  // the fill every triangle samples
    std::vector<SDL_Vertex> vertices_;
    TextLineCache text_;
    TextLayoutCache layouts_;
};
