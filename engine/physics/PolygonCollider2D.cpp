// Paths, their convex pieces, and those pieces placed in the world.
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/b2_settings.h>

#include <cmath>

#include "engine/base/Debug.h"
#include "engine/base/Triangulator.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/ShapeFrame.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"

// Turns authored outlines into convex polygons in two stages. EnsurePieces cuts the paths in local
// space and caches the pieces, or the error, under the shape version; BuildShapes then places the
// cached pieces in the world through the given frame. The setters that succeed end with
// MarkShapeChanged, because the cut is reused until shapeVersion() differs.
LOODASH_REGISTER_COMPONENT(PolygonCollider2D);

void PolygonCollider2D::SetPathCount(int count) {
    if (count < 0) {
        Debug::LogError("PolygonCollider2D on '" + name() + "': path count " +
                        std::to_string(count) + " is negative");
        return;
    }
    paths_.resize(static_cast<size_t>(count));
    MarkShapeChanged();
}

bool PolygonCollider2D::ValidIndex(int index, const char* operation) const {
    if (index >= 0 && index < pathCount()) return true;
    Debug::LogError("PolygonCollider2D on '" + name() + "': " + operation + " of path " +
                    std::to_string(index) + ", but it has " + std::to_string(pathCount()));
    return false;
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
    if (!ValidIndex(index, "GetPath")) return {};
    return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (!ValidIndex(index, "SetPath")) return;
    paths_[static_cast<size_t>(index)] = std::move(points);
    MarkShapeChanged();
}

const std::vector<Vector2>& PolygonCollider2D::points() const {
    // Static, so that the reference returned for a collider without paths stays valid after the
    // call.
    static const std::vector<Vector2> none;
    return paths_.empty() ? none : paths_.front();
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    paths_.assign(1, std::move(points));
    MarkShapeChanged();
}

void PolygonCollider2D::Visit(FieldVisitor& visitor) {
    Collider2D::Visit(visitor);
    visitor("paths", paths_);
}

namespace {
// Huge corners would make the cut meaningless before Box2D ever saw them.
std::string RangeProblem(const std::vector<Vector2>& path, size_t index) {
    // A NaN compares false in both tests and passes here, while an infinity is reported.
    for (size_t i = 0; i < path.size(); ++i)
        if (std::fabs(path[i].x) > PhysicsShape::kMaxCoordinate ||
            std::fabs(path[i].y) > PhysicsShape::kMaxCoordinate)
            return "path " + std::to_string(index) + " point " + std::to_string(i) +
                   " lies outside the physics range (coordinates up to 100000)";
    return "";
}
}  // namespace

const std::string& PolygonCollider2D::EnsurePieces() const {
    // A failed cut is cached too, so its error comes back without another attempt until the
    // version changes. The flag is needed because piecesVersion_ starts at 0, which alone could
    // not tell "never built" from "built at version 0".
    if (piecesBuilt_ && piecesVersion_ == shapeVersion()) return piecesError_;
    piecesBuilt_ = true;
    piecesVersion_ = shapeVersion();
    pieces_.clear();
    piecesError_.clear();
    for (size_t p = 0; p < paths_.size() && piecesError_.empty(); ++p) {
        const std::vector<Vector2>& path = paths_[p];
        // An empty path adds no piece and is no error, so paths freshly added by SetPathCount do
        // no harm.
        if (path.empty()) continue;
        piecesError_ = RangeProblem(path, p);
        if (!piecesError_.empty()) break;
        Triangulator::Result cut = Triangulator::Triangulate(path);
        if (!cut.ok()) {
            piecesError_ = "path " + std::to_string(p) + " " + cut.error;
            break;
        }
        // Each ring holds indices into path, not coordinates, and has at most
        // b2_maxPolygonVertices corners.
        for (const std::vector<int>& ring :
             Triangulator::MergeConvex(path, cut.triangles, b2_maxPolygonVertices)) {
            pieces_.emplace_back();
            for (int i : ring)
                pieces_.back().push_back(path[static_cast<size_t>(i)]);
        }
    }
    // One bad path voids the whole collider: if path 0 cuts well and path 1 fails, the pieces of
    // path 0 are dropped as well.
    if (!piecesError_.empty()) pieces_.clear();
    return piecesError_;
}

std::string PolygonCollider2D::BuildShapes(const ShapeFrame& frame,
                                           std::vector<PhysicsShape>& out) const {
    if (!IsFinite(offset())) return "offset must be finite numbers";
    if (const std::string& error = EnsurePieces(); !error.empty()) return error;
    std::vector<Vector2> corners;
    for (const std::vector<Vector2>& piece : pieces_) {
        corners.clear();
        // The offset is added before mapping, so it turns and scales with the object: offset (1,
        // 0) under axisX (2, 0) shifts the piece by 2 world units.
        for (Vector2 p : piece)
            corners.push_back(frame.Map(p + offset()));
        if (std::string error = AddPolygon(corners, out); !error.empty()) return error;
    }
    return "";
}
