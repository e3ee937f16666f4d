// Material: how a line or mesh is coloured. There are no bitmap textures in this game: a main
// texture only has a pixel size, and a line material with one draws a repeating dash pattern
// (the texture's opaque part is its first `dashFraction` of the width). The texture offset and
// scale move and stretch that pattern, so scrolling the offset animates the dashes.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/reflect/FieldVisitor.h"

struct Material {
    struct Texture {
        int width = 0;  // pixels; 0 = no texture, a solid fill
        int height = 0;
        void Visit(FieldVisitor& v) {
            v("width", width);
            v("height", height);
        }
    };

    Color color = Color::white();
    Texture mainTexture;
    Vector2 mainTextureOffset{0.0f, 0.0f};
    Vector2 mainTextureScale{1.0f, 1.0f};
    float dashFraction = 0.5f;

    bool hasTexture() const { return mainTexture.width > 0 && mainTexture.height > 0; }

    void Visit(FieldVisitor& v) {
        v("color", color);
        v("mainTexture", mainTexture);
        v("mainTextureOffset", mainTextureOffset);
        v("mainTextureScale", mainTextureScale);
        v("dashFraction", dashFraction);
    }
};
