// PolygonCollider2D: one or more closed outlines (paths) in the object's local space,
// shifted by `offset`. Paths may be concave; each is cut into convex pieces of at most 8
// corners (ear clipping, then merging) because Box2D polygons are convex. The authored
// paths are kept as given for code that reads them. A path that is not a simple polygon
// (crossing itself, folded, flat, with non-finite points) leaves the whole collider
// without a shape, with an error naming the object.
#pragma once

#include "engine/physics/Collider2D.h"

class PolygonCollider2D : public Collider2D {
    LOODASH_COMPONENT("PolygonCollider2D")

public:
    int pathCount() const { return static_cast<int>(paths_.size()); }
    // Adds empty paths or drops the last ones.
    void SetPathCount(int count);
    // A copy of path `index`; an index out of range is an error and gives an empty path.
    std::vector<Vector2> GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> points);
    // The first path (empty when there is none).
    const std::vector<Vector2>& points() const;
    // Replaces every path with this single one.
    void SetPoints(std::vector<Vector2> points);

    void Visit(FieldVisitor& visitor) override;
    std::string BuildShapes(const ShapeFrame& frame, std::vector<PhysicsShape>& out) const override;

private:
    bool ValidIndex(int index, const char* operation) const;
    // Cuts the paths into local convex pieces once per shape change.
    const std::string& EnsurePieces() const;

    std::vector<std::vector<Vector2>> paths_;
    mutable std::vector<std::vector<Vector2>> pieces_;
    mutable std::string piecesError_;
    mutable bool piecesBuilt_ = false;
    mutable unsigned piecesVersion_ = 0;
};
