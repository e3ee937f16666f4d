// DrawList: the triangles and text of one frame in logical screen pixels (origin bottom-left,
// y up). World renderers and UI canvases append to it; a RenderBackend replays it. Sprites come
// from the vector sprite library (SpriteLibrary) and are tessellated, so they stay crisp at any
// size.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct DrawVertex {
    Vector2 position;
    Color color;
};

struct DrawText {
    std::string utf8;
    Rect rect;
    float fontSize = 0.0f;
    Color color;
    TextAlign align = TextAlign::UpperLeft;
    bool bold = false;
    bool operator==(const DrawText&) const = default;
};

// Where a unit-box point (u, v) lands on screen: origin + axisX * u + axisY * v. Lets world
// sprites carry rotation, scale and flips into the same tessellated shapes as UI sprites.
struct SpritePlacement {
    Vector2 origin;
    Vector2 axisX;
    Vector2 axisY;
};

class DrawList {
public:
    // A run of triangles (indices [firstIndex, firstIndex + indexCount)) or one text item.
    struct Command {
        enum class Kind { Triangles, Text };
        Kind kind;
        int first;  // first index, or the text's index in texts()
        int count;  // index count; 1 for text
        bool operator==(const Command&) const = default;
    };

    // A named sprite of the sprite library stretched over `rect`, rotated by rotationDeg about
    // the rect centre, tinted by `tint`. fillAmount < 1 shows only the left part. An unknown
    // name draws a plain rectangle in the tint (and logs one error per name).
    void Sprite(const std::string& sprite, const Rect& rect, Color tint, float rotationDeg = 0.0f,
                float fillAmount = 1.0f);
    // The same with a free placement (world sprites: rotation, non-uniform scale, flips).
    void Sprite(const std::string& sprite, const SpritePlacement& placement, Color tint,
                float fillAmount = 1.0f);
    // UTF-8 text laid out inside rect with the game's font, size in pixels.
    void Text(const std::string& utf8, const Rect& rect, float fontSize, Color color,
              TextAlign align, bool bold = false);
    void Triangles(const std::vector<DrawVertex>& vertices, const std::vector<int>& indices);

    void Clear();
    // Exactly the same frame: same vertices bit for bit, indices, texts and order.
    bool SameAs(const DrawList& other) const;
    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<DrawText>& texts() const { return texts_; }
    const std::vector<Command>& commands() const { return commands_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

private:
    // Starts or extends the current triangle run; returns the base index for new vertices.
    int BeginTriangles(size_t indexCount);

    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    std::vector<DrawText> texts_;
    std::vector<Command> commands_;
};
