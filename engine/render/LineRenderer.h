// LineRenderer: a polyline through `positions` (world space, or local to the transform), with a
// width that runs from startWidth to endWidth (or follows widthCurve) times widthMultiplier, a
// colour from startColor to endColor, optional loop and round caps. A material with a main
// texture draws a dash pattern instead of a solid line; its texture offset scrolls the dashes.
#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

enum class LineTextureMode { Stretch, Tile };
LOODASH_ENUM_NAMES(LineTextureMode, "Stretch", "Tile");

// One key of the width curve: the width at `time` (0 at the first point, 1 at the last).
struct LineWidthKey {
    float time = 0.0f;
    float value = 1.0f;
    void Visit(FieldVisitor& v) {
        v("time", time);
        v("value", value);
    }
};

class LineRenderer : public Renderer {
    LOODASH_COMPONENT("LineRenderer")

public:
    void Visit(FieldVisitor& v) override;
    void Draw(DrawList& list, const Camera& camera) override;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with points at the origin or drops points from the end.
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& positions);
    const std::vector<Vector3>& GetPositions() const { return positions_; }

    // Width in world units and colour at `t` along the line (0 = first point, 1 = last).
    float WidthAt(float t) const;
    Color ColorAt(float t) const;

    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    std::vector<LineWidthKey> widthCurve;  // when not empty it replaces start/end width
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    int numCapVertices = 0;  // > 0: round caps with that many segments
    // Tile: one texture repeat is widthMultiplier x (texture width / height) world units long,
    // divided by the texture scale; Stretch: the texture spans the whole line.
    LineTextureMode textureMode = LineTextureMode::Tile;
    Material material;

private:
    bool IndexValid(int index, const char* what) const;

    std::vector<Vector3> positions_;
};
