// TextLayout: places a DrawText's lines inside its rect — explicit line breaks, word wrap at the
// rect's width (a word longer than the width gets a line of its own), then the alignment. Works
// in logical screen pixels, y up. UI code can use Measure for preferred sizes.
#pragma once

#include <string>
#include <vector>

#include "engine/render/DrawList.h"

struct TextLine {
    std::string utf8;
    Rect rect;  // where the line's pixels go
};

class TextLayout {
public:
    static std::vector<TextLine> Lay(const DrawText& text);
    // Size of the text when wrapped at `wrapWidth` (no wrap when <= 0).
    static Vector2 Measure(const std::string& utf8, float fontSize, bool bold, float wrapWidth);

private:
    static std::vector<std::string> BreakLines(const std::string& utf8, float fontSize, bool bold,
                                               float wrapWidth);
};
