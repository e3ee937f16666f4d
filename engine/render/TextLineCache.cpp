// TextLineCache: TTF rendering on first use, frame-counted eviction.
#include "engine/render/TextLineCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "engine/base/Debug.h"
#include "engine/render/FontLibrary.h"

namespace {
// Counted in EndFrame calls, not in time: about three seconds at 60 frames per second. A line last
// used in frame 10 is dropped when the counter reaches 191.
constexpr int kUnusedFrames = 180;
}

// Textures are destroyed here too, so the renderer must still exist at this point.
TextLineCache::~TextLineCache() {
    for (auto& [key, entry] : entries_)
        Release(entry);
}

TextLineCache::Entry& TextLineCache::Find(const std::string& line, float fontSize, bool bold) {
    // Sizes are rounded to whole numbers for the key, so 15.6 and 16.4 share one entry.
    Key key{line, static_cast<int>(std::lround(fontSize)), bold};
    auto found = entries_.find(key);
    if (found != entries_.end()) {
        found->second.lastUsedFrame = frame_;
        return found->second;
    }
    // The entry is inserted before rendering, so a missing font or an empty line is remembered as
    // well. Map nodes do not move, so the reference stays valid when other lines are added.
    Entry& entry = entries_[key];
    entry.lastUsedFrame = frame_;
    TTF_Font* font = FontLibrary::Get(fontSize, bold);
    if (!font || line.empty()) return entry;
    entry.surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!entry.surface) {
        // Kept as an empty entry, so a bad string is reported once and not retried every frame.
        Debug::LogError("TextLineCache: cannot render the text \"" + line +
                        "\": " + TTF_GetError());
    }
    return entry;
}

// The cache keeps ownership: callers must not free the surface, nor hold it past an EndFrame that
// may evict it.
SDL_Surface* TextLineCache::Surface(const std::string& line, float fontSize, bool bold) {
    return Find(line, fontSize, bold).surface;
}

SDL_Texture* TextLineCache::Texture(const std::string& line, float fontSize, bool bold) {
    Entry& entry = Find(line, fontSize, bold);
    // The texture is made from the cached surface on first request. If creation fails the pointer
    // stays null and the next call tries again.
    if (!entry.texture && entry.surface && renderer_) {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, entry.surface);
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    return entry.texture;
}

void TextLineCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The counter has already advanced, so a line used in the frame just ended has age 1.
        // Erasing returns the next iterator, which is why only the other branch steps forward.
        if (frame_ - it->second.lastUsedFrame > kUnusedFrames) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextLineCache::Release(Entry& entry) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    if (entry.surface) SDL_FreeSurface(entry.surface);
    // Clearing the pointers makes a second release of the same entry do nothing.
    entry = Entry();
}
