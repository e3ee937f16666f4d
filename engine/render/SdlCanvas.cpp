// SdlCanvas: DrawList → SDL_Renderer. Triangles are drawn textured with one white pixel that
// their vertex colours modulate: SDL's software renderer blends untextured triangles through a
// temporary surface per triangle, and the window may be on that renderer.
#include "engine/render/SdlCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Debug.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextLayout.h"

namespace {

// Clamping comes first because the cast would wrap: 1.2 would become 306 and end up as 50.
// Rounding takes 0.5 to 128.
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer), text_(renderer) {
    SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (pixel) {
        SDL_FillRect(pixel, nullptr, 0xFFFFFFFF);
        white_ = SDL_CreateTextureFromSurface(renderer_, pixel);
        SDL_FreeSurface(pixel);
    }
    // Without the texture, triangles still draw from their vertex colours, since
    // SDL_RenderGeometry accepts a null texture.
    if (white_) {
        SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    } else {
        Debug::LogError(std::string("SdlCanvas: cannot make the fill texture: ") + SDL_GetError());
    }
}

SdlCanvas::~SdlCanvas() {
    if (white_) SDL_DestroyTexture(white_);
}

void SdlCanvas::Draw(const DrawList& list, Color clearColor, int height) {
    SDL_Color clear = ToSdl(clearColor);
    // Blending is off so that the clear colour replaces the previous frame's pixels.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderFillRect(renderer_, nullptr);  // the logical screen only, not the letterbox
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const auto& source = list.vertices();
    vertices_.resize(source.size());
    float flip = static_cast<float>(height);
    for (size_t i = 0; i < source.size(); ++i) {
        // With a height of 1920, y = 100 becomes 1820. The texture coordinate is the middle of the
        // single white pixel.
        vertices_[i] = {{source[i].position.x, flip - source[i].position.y},
                        ToSdl(source[i].color),
                        {0.5f, 0.5f}};
    }
    // Commands run in list order, so text and triangles cover each other as they were added.
    // `first` is an offset into the indices for triangles but an item number for text.
    for (const DrawList::Command& command : list.commands()) {
        if (command.kind == DrawList::Command::Kind::Triangles) {
            DrawTriangles(list.indices().data() + command.first, command.count);
        } else {
            DrawTextItem(list.texts()[static_cast<size_t>(command.first)], height);
        }
    }
    text_.EndFrame();
    layouts_.EndFrame();
}

void SdlCanvas::DrawTriangles(const int* indices, int indexCount) {
    if (indexCount <= 0) return;
    SDL_RenderGeometry(renderer_, white_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices, indexCount);
}

void SdlCanvas::DrawTextItem(const DrawText& text, int height) {
    SDL_Color tint = ToSdl(text.color);
    for (const TextLine& line : layouts_.Lay(text)) {
        SDL_Texture* texture = text_.Texture(line.utf8, text.fontSize, text.bold);
        if (!texture) continue;
        // The cached texture is looked up without a colour, and SDL keeps these mods on the
        // texture, so they are set before each copy; otherwise a line could show the tint of an
        // earlier item.
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        // SDL places a rectangle by its top edge, hence yMax: a line at y = 100, 40 high, on a
        // 1920 screen starts at 1780.
        SDL_FRect target{line.rect.x, static_cast<float>(height) - line.rect.yMax(),
                         line.rect.width, line.rect.height};
        SDL_RenderCopyF(renderer_, texture, nullptr, &target);
    }
}
