// TextLayoutCache: a canvas's laid-out texts, kept while they are drawn. Laying out a text
// measures its words with the font (shaping every word), which costs more than drawing it;
// a label drawn again unchanged reuses its lines. Texts not drawn in a frame are forgotten
// at its end, so changing labels do not pile up.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/TextLayout.h"

struct DrawText;

class TextLayoutCache {
public:
    // The text's lines, as TextLayout::Lay places them.
    const std::vector<TextLine>& Lay(const DrawText& text);
    // Forgets the texts not laid out since the last call.
    void EndFrame();

private:
    struct Entry {
        std::vector<TextLine> lines;
        bool used = true;
    };
    static std::string KeyOf(const DrawText& text);

    std::map<std::string, Entry> entries_;
};
