// TextLayout: greedy word wrap, measured with the real font.
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <sstream>

#include "engine/render/FontLibrary.h"

namespace {

// Appends `paragraph` (no line breaks) as lines no wider than wrapWidth.
void WrapParagraph(const std::string& paragraph, float fontSize, bool bold, float wrapWidth,
                   std::vector<std::string>& lines) {
    // A width of zero or less turns wrapping off. A paragraph that fits is stored untouched, so
    // its own spacing survives, and an empty paragraph still yields one empty line, which keeps
    // blank lines in the block.
    if (wrapWidth <= 0.0f || FontLibrary::Measure(paragraph, fontSize, bold).x <= wrapWidth) {
        lines.push_back(paragraph);
        return;
    }
    // Extraction splits on whitespace, so a paragraph that has to wrap loses its leading spaces
    // and its runs of spaces shrink to one.
    std::istringstream words(paragraph);
    std::string word;
    std::string line;
    while (words >> word) {
        std::string candidate = line.empty() ? word : line + " " + word;
        // The joined text is measured as a whole, so the space counts too. The check for an empty
        // line lets an overlong first word through instead of storing an empty line before it.
        if (!line.empty() && FontLibrary::Measure(candidate, fontSize, bold).x > wrapWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    // The loop stores a line only when the next word overflows it, so the last one is still
    // pending here.
    lines.push_back(line);
}

float HorizontalStart(TextAlign align, const Rect& rect, float width) {
    switch (align) {
        case TextAlign::UpperCenter:
        case TextAlign::MiddleCenter:
        case TextAlign::LowerCenter:
            return rect.x + (rect.width - width) * 0.5f;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight:
            return rect.xMax() - width;
        default:
            return rect.x;
    }
}

// Returns the upper edge of the whole block, with y up. For a rect from 0 to 100 and a block 40
// high that is 100, 70 or 40.
float BlockTop(TextAlign align, const Rect& rect, float height) {
    switch (align) {
        case TextAlign::MiddleLeft:
        case TextAlign::MiddleCenter:
        case TextAlign::MiddleRight:
            return rect.center().y + height * 0.5f;
        case TextAlign::LowerLeft:
        case TextAlign::LowerCenter:
        case TextAlign::LowerRight:
            return rect.y + height;
        default:
            return rect.yMax();
    }
}

}  // namespace

// "a\n\nb" gives three lines, a trailing line break adds none, and an empty string gives no lines
// at all.
std::vector<std::string> TextLayout::BreakLines(const std::string& utf8, float fontSize, bool bold,
                                                float wrapWidth) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(utf8);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        WrapParagraph(paragraph, fontSize, bold, wrapWidth, lines);
    }
    return lines;
}

std::vector<TextLine> TextLayout::Lay(const DrawText& text) {
    std::vector<std::string> lines =
        BreakLines(text.utf8, text.fontSize, text.bold, text.rect.width);
    float lineHeight = FontLibrary::LineHeight(text.fontSize, text.bold);
    float top = BlockTop(text.align, text.rect, lineHeight * static_cast<float>(lines.size()));
    std::vector<TextLine> laid;
    for (size_t i = 0; i < lines.size(); ++i) {
        Vector2 size = FontLibrary::Measure(lines[i], text.fontSize, text.bold);
        // Rows step down from the top by the line height, and y is the lower edge of the row: with
        // top 70 and line height 20 the lines sit at 50 and 30.
        float y = top - lineHeight * static_cast<float>(i + 1);
        laid.push_back(
            {lines[i], Rect(HorizontalStart(text.align, text.rect, size.x), y, size.x, size.y)});
    }
    return laid;
}

// The width is that of the widest line, so a single long word can make it exceed wrapWidth.
Vector2 TextLayout::Measure(const std::string& utf8, float fontSize, bool bold, float wrapWidth) {
    std::vector<std::string> lines = BreakLines(utf8, fontSize, bold, wrapWidth);
    float width = 0.0f;
    for (const std::string& line : lines) {
        width = std::max(width, FontLibrary::Measure(line, fontSize, bold).x);
    }
    return {width, FontLibrary::LineHeight(fontSize, bold) * static_cast<float>(lines.size())};
}
