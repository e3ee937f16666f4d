// ColorBlinking: a colour gradient through `Colors` in equal steps. GetColor runs from the
// first colour (x = 0) to the last (x = 1); GetColorLoop runs through all of them and back to
// the first over x in 0..1 and repeats outside it. Plain data; depends on Color.
#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/reflect/FieldVisitor.h"

class ColorBlinking {
public:
    Color GetColor(float x) const;
    Color GetColorLoop(float x) const;

    void Visit(FieldVisitor& v) { v("Colors", Colors); }

    std::vector<Color> Colors;

private:
    // The blend at `position` colours along the list, wrapping past the end.
    Color At(float position) const;
};
