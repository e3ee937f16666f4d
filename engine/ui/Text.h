// Text: a UTF-8 label laid out inside the element's rectangle with the game's font. The
// font size is in canvas units, so a label keeps its proportions when the canvas scales.
// Text is drawn upright: the rectangle's screen bounds are used, its rotation is not.
#pragma once

#include <string>
#include <utility>

#include "engine/ui/Graphic.h"

LOODASH_ENUM_NAMES(TextAlign, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                   "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");

class Text : public Graphic {
    LOODASH_COMPONENT("Text")

public:
    Text();

    void Visit(FieldVisitor& v) override;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    TextAlign alignment() const { return alignment_; }
    void SetAlignment(TextAlign alignment) { alignment_ = alignment; }
    bool bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }

    void Draw(DrawList& list) const override;

private:
    std::string text_;
    int fontSize_ = 40;  // readable on the 1080x1920 reference canvas
    TextAlign alignment_ = TextAlign::UpperLeft;
    bool bold_ = false;
};
