// FontLibrary: the game's TrueType faces (DejaVu Sans regular and bold from fonts-dejavu-core)
// opened through SDL2_ttf, one handle per pixel size and weight. Works without a display. A
// missing font file is reported once; text then measures as empty and is not drawn.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/base/Vector2.h"

typedef struct _TTF_Font TTF_Font;

class FontLibrary {
public:
    static constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // The face at a pixel size (rounded, at least 1), or null when it cannot be opened.
    static TTF_Font* Get(float pixelSize, bool bold);
    // Width and height in pixels of one line of UTF-8 text.
    static Vector2 Measure(const std::string& utf8, float pixelSize, bool bold);
    // Distance between baselines of consecutive lines.
    static float LineHeight(float pixelSize, bool bold);

    // Closes every face (tests, shutdown).
    static void Reset();

private:
    // The open faces; closed (and the TTF library shut) when the program ends.
    struct Faces {
        std::map<std::pair<int, bool>, TTF_Font*> open;
        ~Faces();
    };

    static bool EnsureInitialised();

    static inline Faces faces_;
    static inline bool failed_ = false;
};
