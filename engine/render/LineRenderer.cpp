// LineRenderer: samples width and colour along the line, cuts it into dashes when the material
// has a texture, and meshes each piece with PolylineMesher.
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Debug.h"
#include "engine/base/Mathf.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/render/PolylineMesher.h"
#include "engine/scene/Transform.h"

// Turns a list of points into screen-space polylines and hands them to PolylineMesher. Draw first
// brings the points into world space and measures the distance along them, then uses that distance
// to sample width and colour and to place dashes. DashRuns cuts the measured line with DashCuts
// and DashPattern, and each run is meshed as an open line of its own. Without usable dashes the
// whole line goes to the mesher in one piece. Distances stay in world units throughout, while
// positions and half widths are in pixels.
LOODASH_REGISTER_COMPONENT(LineRenderer);

namespace {

constexpr float kMinDashPixels = 2.0f;  // finer patterns would only shimmer: draw them solid
constexpr int kCapSegmentsLimit = 32;

// Where the dash pattern is on: u = distance / repeat + offset, on while frac(u) < fraction.
struct DashPattern {
    float repeat;
    float offset;
    float fraction;

    // With repeat 2, offset 0.25 and fraction 0.5, distance 1 gives u = 0.75, which is off, and
    // distance 2 gives 1.25, whose fraction 0.25 is on. Using floor keeps the fraction in 0..1 for
    // negative offsets too.
    float U(float distance) const { return distance / repeat + offset; }
    bool OnAt(float distance) const {
        float u = U(distance);
        return u - std::floor(u) < fraction;
    }
};

// Distances inside (from, to) where the pattern switches on or off, in order.
std::vector<float> DashCuts(const DashPattern& dash, float from, float to) {
    std::vector<float> cuts;
    float u0 = dash.U(from);
    float u1 = dash.U(to);
    // Starts at the repeat that contains `from`, since its off edge may still lie ahead. With
    // repeat 2, offset 0 and fraction 0.5, the range 0.5 to 3.5 is cut at 1, 2 and 3.
    for (float k = std::floor(u0); k <= u1; k += 1.0f) {
        for (float edge : {k, k + dash.fraction}) {
            float d = (edge - dash.offset) * dash.repeat;
            if (d > from && d < to) cuts.push_back(d);
        }
    }
    return cuts;
}

// Splits the line into the runs where the dash pattern is on.
std::vector<std::vector<PolylinePoint>> DashRuns(const std::vector<PolylinePoint>& line,
                                                 const DashPattern& dash) {
    std::vector<std::vector<PolylinePoint>> runs(1);
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const PolylinePoint& a = line[i];
        const PolylinePoint& b = line[i + 1];
        float length = b.distance - a.distance;
        if (length <= 0.0f) continue;
        std::vector<float> cuts = DashCuts(dash, a.distance, b.distance);
        // The segment end closes the last piece, so the pieces cover the whole segment.
        cuts.push_back(b.distance);
        float pieceStart = a.distance;
        for (float pieceEnd : cuts) {
            auto at = [&](float d) { return PolylinePoint::Lerp(a, b, (d - a.distance) / length); };
            // The pattern is constant between cuts, so the midpoint decides for the piece; testing
            // at a cut itself would hang on rounding.
            if (dash.OnAt((pieceStart + pieceEnd) * 0.5f)) {
                // Only a new run needs its start point. A run stays open across segments, so a
                // dash can bend round a corner of the line.
                if (runs.back().empty()) runs.back().push_back(at(pieceStart));
                runs.back().push_back(at(pieceEnd));
            } else if (!runs.back().empty()) {
                // A gap closes the run. When the line ends in a gap, the last run returned is
                // empty.
                runs.emplace_back();
            }
            pieceStart = pieceEnd;
        }
    }
    return runs;
}

}  // namespace

void LineRenderer::Visit(FieldVisitor& v) {
    Renderer::Visit(v);
    v("positions", positions_);
    v("useWorldSpace", useWorldSpace);
    v("loop", loop);
    v("startWidth", startWidth);
    v("endWidth", endWidth);
    v("widthCurve", widthCurve);
    v("widthMultiplier", widthMultiplier);
    v("startColor", startColor);
    v("endColor", endColor);
    v("numCapVertices", numCapVertices);
    v("textureMode", textureMode);
    v("material", material);
}

void LineRenderer::SetPositionCount(int count) {
    // Rejected before the cast, which would turn a negative count into a huge size.
    if (count < 0) {
        Debug::LogError("LineRenderer on \"" + name() + "\": positionCount " +
                        std::to_string(count) + " is negative");
        return;
    }
    positions_.resize(static_cast<size_t>(count));
}

bool LineRenderer::IndexValid(int index, const char* what) const {
    if (index >= 0 && index < positionCount()) return true;
    Debug::LogError("LineRenderer on \"" + name() + "\": " + what + " index " +
                    std::to_string(index) + " is outside 0.." +
                    std::to_string(positionCount() - 1));
    return false;
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (IndexValid(index, "SetPosition")) positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return IndexValid(index, "GetPosition") ? positions_[static_cast<size_t>(index)]
                                            : Vector3::zero();
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) {
    positions_ = positions;
}

float LineRenderer::WidthAt(float t) const {
    t = Mathf::Clamp01(t);
    if (widthCurve.empty()) return (startWidth + (endWidth - startWidth) * t) * widthMultiplier;
    // Finds the first key at or after t, so keys must be in ascending time order. With keys (0, 1)
    // and (0.5, 3) and multiplier 0.1, t = 0.25 gives 2 * 0.1 = 0.2. Outside the keys the nearest
    // end value holds.
    auto next = std::find_if(widthCurve.begin(), widthCurve.end(),
                             [t](const LineWidthKey& key) { return key.time >= t; });
    if (next == widthCurve.begin()) return next->value * widthMultiplier;
    if (next == widthCurve.end()) return widthCurve.back().value * widthMultiplier;
    auto prev = next - 1;
    float span = next->time - prev->time;
    float along = span > 0.0f ? (t - prev->time) / span : 1.0f;
    return (prev->value + (next->value - prev->value) * along) * widthMultiplier;
}

Color LineRenderer::ColorAt(float t) const {
    return Color::Lerp(startColor, endColor, t);
}

void LineRenderer::Draw(DrawList& list, const Camera& camera) {
    if (positions_.size() < 2) return;
    std::vector<Vector3> world = positions_;
    if (!useWorldSpace) {
        for (Vector3& p : world)
            p = transform()->TransformPoint(p);
    }
    bool dashed = material.hasTexture();
    if (loop && dashed) world.push_back(world.front());  // dashes run on round the loop
    std::vector<PolylinePoint> line(world.size());
    // A separate pass, because the fractions below need the total length first.
    for (size_t i = 1; i < world.size(); ++i) {
        line[i].distance = line[i - 1].distance + Vector3::Distance(world[i - 1], world[i]);
    }
    float total = line.back().distance;
    float pixelsPerUnit = camera.pixelsPerUnit();
    for (size_t i = 0; i < world.size(); ++i) {
        float t = total > 0.0f ? line[i].distance / total : 0.0f;
        line[i].position = camera.WorldToScreen(world[i]);
        // Negative widths count as zero. A width of 0.1 at 72 pixels per unit gives a half width
        // of 3.6 pixels.
        line[i].halfWidth = std::max(WidthAt(t), 0.0f) * pixelsPerUnit * 0.5f;
        line[i].color = ColorAt(t) * material.color;
    }
    int caps = std::clamp(numCapVertices, 0, kCapSegmentsLimit);
    // In Tile mode a 64 x 16 texture with multiplier 0.2 repeats every 0.8 units, and a scale of 2
    // shortens that to 0.4.
    float repeat = textureMode == LineTextureMode::Tile
                       ? widthMultiplier * static_cast<float>(material.mainTexture.width) /
                             static_cast<float>(std::max(material.mainTexture.height, 1))
                       : total;
    repeat = std::fabs(repeat / material.mainTextureScale.x);
    // A zero texture scale makes the repeat infinite or NaN, which the finite check turns into a
    // solid line.
    bool drawDashes = dashed && std::isfinite(repeat) && repeat * pixelsPerUnit >= kMinDashPixels;
    if (!drawDashes) {
        PolylineMesher::Append(list, std::move(line), loop, caps);
        return;
    }
    DashPattern dash{repeat, material.mainTextureOffset.x, Mathf::Clamp01(material.dashFraction)};
    for (auto& run : DashRuns(line, dash))
        PolylineMesher::Append(list, std::move(run), false, caps);
}
