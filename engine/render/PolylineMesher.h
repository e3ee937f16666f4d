// PolylineMesher: turns a run of screen points, each with its own half width and colour, into a
// triangle strip with mitred joins, a one-pixel fading fringe on both sides (for smooth edges)
// and optional round caps. LineRenderer feeds it one run per dash.
#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"

class DrawList;

struct PolylinePoint {
    Vector2 position;        // screen pixels
    float distance = 0.0f;   // along the whole line, world units
    float halfWidth = 0.0f;  // pixels
    Color color;

    static PolylinePoint Lerp(const PolylinePoint& a, const PolylinePoint& b, float t);
};

class PolylineMesher {
public:
    // `closed` joins the last point back to the first; caps are only drawn on open runs.
    static void Append(DrawList& list, std::vector<PolylinePoint> run, bool closed,
                       int capSegments);
};
