// FontLibrary: lazy TTF start-up and a small cache of opened faces.
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Debug.h"

namespace {
// Starts the TTF library on first use and keeps opened faces in a shared map keyed by rounded size
// and weight. Measure() and LineHeight() fetch their face through Get() and fall back to zero
// without one. The map has a fixed limit, and a new face requested at that limit first closes all
// the open ones.
constexpr size_t kMaxOpenFaces = 32;
}

bool FontLibrary::EnsureInitialised() {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() == 0) return true;
    if (!failed_) Debug::LogError(std::string("FontLibrary: TTF_Init failed: ") + TTF_GetError());
    failed_ = true;
    return false;
}

TTF_Font* FontLibrary::Get(float pixelSize, bool bold) {
    if (!EnsureInitialised()) return nullptr;
    // 13.6 opens size 14, and 0.2 is raised to 1.
    int size = std::max(1, static_cast<int>(std::lround(pixelSize)));
    auto key = std::make_pair(size, bold);
    auto found = faces_.open.find(key);
    if (found != faces_.open.end()) return found->second;
    // Closes the handles returned so far, so a caller must not keep a face across a later Get().
    if (faces_.open.size() >= kMaxOpenFaces) Reset();
    const char* file = bold ? kBoldFile : kRegularFile;
    TTF_Font* font = TTF_OpenFont(file, size);
    if (!font && !failed_) {
        Debug::LogError(std::string("FontLibrary: cannot open ") + file + ": " + TTF_GetError());
        failed_ = true;
    }
    // A failed open is not stored, so the next call tries again.
    if (font) faces_.open[key] = font;
    return font;
}

Vector2 FontLibrary::Measure(const std::string& utf8, float pixelSize, bool bold) {
    TTF_Font* font = Get(pixelSize, bold);
    int w = 0;
    int h = 0;
    if (!font || utf8.empty() || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

float FontLibrary::LineHeight(float pixelSize, bool bold) {
    TTF_Font* font = Get(pixelSize, bold);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : 0.0f;
}

void FontLibrary::Reset() {
    for (auto& [key, font] : faces_.open)
        TTF_CloseFont(font);
    faces_.open.clear();
}

FontLibrary::Faces::~Faces() {
    for (auto& [key, font] : open)
        TTF_CloseFont(font);
    // The faces have to be closed before this, while the library is still running.
    if (TTF_WasInit() > 0) TTF_Quit();
}
