// TextLineCache: single lines of text rendered white by SDL2_ttf, kept by (text, size, weight)
// while they are used and dropped after a few seconds without use, so changing labels do not
// pile up. Tinting happens at draw time. Hands out surfaces (offscreen canvas) or textures of
// one SDL renderer (window canvas). A line that cannot be rendered is reported once.
#pragma once

#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

class TextLineCache {
public:
    // `renderer` is needed only for Texture.
    explicit TextLineCache(SDL_Renderer* renderer = nullptr) : renderer_(renderer) {}
    ~TextLineCache();
    TextLineCache(const TextLineCache&) = delete;
    TextLineCache& operator=(const TextLineCache&) = delete;

    // Null when the font is missing or the line cannot be rendered.
    SDL_Surface* Surface(const std::string& line, float fontSize, bool bold);
    SDL_Texture* Texture(const std::string& line, float fontSize, bool bold);
    // Counts a frame and forgets lines unused for a while.
    void EndFrame();

private:
    using Key = std::tuple<std::string, int, bool>;
    struct Entry {
        SDL_Surface* surface = nullptr;
        SDL_Texture* texture = nullptr;
        int lastUsedFrame = 0;
    };

    Entry& Find(const std::string& line, float fontSize, bool bold);
    static void Release(Entry& entry);

    SDL_Renderer* renderer_;
    std::map<Key, Entry> entries_;
    int frame_ = 0;
};
