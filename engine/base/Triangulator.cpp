// Ear clipping and convex merging. Arithmetic runs in double so that orientation tests on
// float input are exact in practice; tolerances are relative to the outline's size.
#include "engine/base/Triangulator.h"

#include <algorithm>
#include <cmath>

namespace {
// A turn whose sine is below this counts as straight.
constexpr double kStraightSine = 1e-6;

struct Point {
    double x;
    double y;
};

Point At(const std::vector<Vector2>& outline, int index) {
    return {outline[index].x, outline[index].y};
}

// Twice the signed area of triangle o, a, b: positive when counter-clockwise.
double Cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Dot product of the successive edges o-a and a-b: negative when the path turns back at a.
double Dot(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.x - a.x) + (a.y - o.y) * (b.y - a.y);
}

double Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The cross product equals both edge lengths times the sine of the turn, so the test does not
// depend on scale. It also holds for coinciding points and for a path that doubles back, which Dot
// tells apart.
bool Collinear(Point a, Point b, Point c) {
    return std::fabs(Cross(a, b, c)) <= kStraightSine * Distance(a, b) * Distance(b, c);
}

std::string PointName(int index) {
    return "point " + std::to_string(index);
}

// Cleans and checks the outline before any clipping. The steps in Build depend on their order:
// duplicates go first so that edges have length, straight points next, and only then are crossings
// and area tested. The ring passed in must be empty, since indices are appended to it.
class RingBuilder {
public:
    RingBuilder(const std::vector<Vector2>& outline, std::vector<int>& ring)
        : outline_(outline), ring_(ring) {}

    // Fills the ring with a counter-clockwise, duplicate-free, straight-free loop of
    // indices; returns why the outline cannot be used, or an empty string.
    std::string Build() {
        if (outline_.size() < 3)
            return "needs at least 3 points, has " + std::to_string(outline_.size());
        for (size_t i = 0; i < outline_.size(); ++i)
            if (!std::isfinite(outline_[i].x) || !std::isfinite(outline_[i].y))
                return PointName(static_cast<int>(i)) + " is not a finite number";
        double extent = Extent();
        if (extent == 0.0) return "has no area";
        // The tolerance follows the outline's size: an extent of 10 merges neighbours up to
        // 0.000001 apart.
        DropDuplicates(extent * 1e-7);
        // Folds must be caught here, because FindCrossing skips neighbouring edges and would miss
        // one lying back over the other.
        if (std::string folded = DropStraightPoints(); !folded.empty()) return folded;
        if (ring_.size() < 3) return "has no area";
        if (std::string crossing = FindCrossing(); !crossing.empty()) return crossing;
        if (std::fabs(SignedArea()) <= extent * extent * 1e-10) return "has no area";
        // EarClipper accepts only corners with a positive cross product as ears, so a clockwise
        // ring has to be turned round.
        if (SignedArea() < 0.0) std::reverse(ring_.begin(), ring_.end());
        return "";
    }

private:
    // The index wraps, so P(i + 1) at the last corner is the first one.
    Point P(size_t ringIndex) const { return At(outline_, ring_[ringIndex % ring_.size()]); }

    double Extent() const {
        auto [minX, maxX] = std::minmax_element(outline_.begin(), outline_.end(),
                                                [](Vector2 a, Vector2 b) { return a.x < b.x; });
        auto [minY, maxY] = std::minmax_element(outline_.begin(), outline_.end(),
                                                [](Vector2 a, Vector2 b) { return a.y < b.y; });
        return std::max(double(maxX->x) - minX->x, double(maxY->y) - minY->y);
    }

    void DropDuplicates(double tolerance) {
        // Each point is compared with the last one kept, so only consecutive repeats are dropped.
        // A position visited again later stays in the ring.
        for (int i = 0; i < static_cast<int>(outline_.size()); ++i)
            if (ring_.empty() || Distance(At(outline_, ring_.back()), At(outline_, i)) > tolerance)
                ring_.push_back(i);
        // An outline may repeat its first point to close itself; the ring closes implicitly, so
        // such end points are removed.
        while (ring_.size() > 1 && Distance(P(ring_.size() - 1), P(0)) <= tolerance)
            ring_.pop_back();
    }

    std::string DropStraightPoints() {
        // Removing a corner changes the angles at its neighbours, so passes repeat until one
        // removes nothing.
        for (bool dropped = true; dropped && ring_.size() >= 3;) {
            dropped = false;
            for (size_t k = 0; ring_.size() >= 3 && k < ring_.size();) {
                // Adding the size before subtracting 1 reaches the previous corner without taking
                // the unsigned index below zero.
                Point a = P(k + ring_.size() - 1), b = P(k), c = P(k + 1);
                if (!Collinear(a, b, c)) {
                    ++k;
                    continue;
                }
                if (Dot(a, b, c) < 0.0) return "folds back on itself at " + PointName(ring_[k]);
                // k stays put, because the next corner has moved into this position.
                ring_.erase(ring_.begin() + static_cast<long>(k));
                dropped = true;
            }
        }
        return "";
    }

    // Sums the triangles from the origin to each edge; positive means counter-clockwise. The
    // square (0,0), (2,0), (2,2), (0,2) gives (0 + 4 + 4 + 0) / 2 = 4.
    double SignedArea() const {
        double area = 0.0;
        for (size_t i = 0; i < ring_.size(); ++i)
            area += Cross({0.0, 0.0}, P(i), P(i + 1));
        return area * 0.5;
    }

    // Only a bounding-box test, so p must already be known to lie on the line through a and b.
    static bool OnSegment(Point a, Point b, Point p) {
        return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
               std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
    }

    static bool SegmentsTouch(Point p1, Point p2, Point q1, Point q2) {
        double d1 = Cross(q1, q2, p1), d2 = Cross(q1, q2, p2);
        double d3 = Cross(p1, p2, q1), d4 = Cross(p1, p2, q2);
        // A proper crossing: the ends of each segment lie strictly on opposite sides of the other.
        if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) &&
            ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
            return true;
        // A zero means an end point is on the other segment's line; it touches if it also falls
        // within that segment. This catches corners that meet an edge or another corner.
        return (d1 == 0 && OnSegment(q1, q2, p1)) || (d2 == 0 && OnSegment(q1, q2, p2)) ||
               (d3 == 0 && OnSegment(p1, p2, q1)) || (d4 == 0 && OnSegment(p1, p2, q2));
    }

    std::string FindCrossing() const {
        size_t n = ring_.size();
        // Compares each pair of edges once, starting two ahead because adjacent edges share a
        // corner and would always touch.
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 2; j < n; ++j) {
                if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
                if (SegmentsTouch(P(i), P(i + 1), P(j), P(j + 1)))
                    return "crosses itself (edges from " + PointName(ring_[i]) + " and " +
                           PointName(ring_[j]) + ")";
            }
        return "";
    }

    const std::vector<Vector2>& outline_;
    std::vector<int>& ring_;
};

// Cuts corners off its own copy of the ring until three remain. It relies on the
// counter-clockwise, non-crossing ring that RingBuilder produces. A ring of n corners yields at
// most n - 2 triangles, fewer when a straight corner is dropped.
class EarClipper {
public:
    EarClipper(const std::vector<Vector2>& outline, std::vector<int> ring)
        : outline_(outline), ring_(std::move(ring)) {}

    std::string Clip(std::vector<int>& triangles) {
        size_t start = 0;
        while (ring_.size() > 3) {
            if (!ClipOne(start, triangles)) return "could not be triangulated";
        }
        // Earlier cuts can leave the last three corners in a line, which would be a triangle
        // without area.
        if (!Collinear(P(0), P(1), P(2)))
            triangles.insert(triangles.end(), {ring_[0], ring_[1], ring_[2]});
        return "";
    }

private:
    Point P(size_t ringIndex) const { return At(outline_, ring_[ringIndex % ring_.size()]); }

    // Removes one corner: a straight one silently, an ear with its triangle.
    bool ClipOne(size_t& start, std::vector<int>& triangles) {
        size_t n = ring_.size();
        for (size_t step = 0; step < n; ++step) {
            size_t k = (start + step) % n;
            Point a = P(k + n - 1), b = P(k), c = P(k + 1);
            bool straight = Collinear(a, b, c);
            // A corner with a non-positive cross product bends inwards, so the triangle there
            // would lie outside the shape.
            if (!straight && (Cross(a, b, c) <= 0.0 || !IsEmpty(k))) continue;
            if (!straight)
                triangles.insert(triangles.end(),
                                 {ring_[(k + n - 1) % n], ring_[k], ring_[(k + 1) % n]});
            ring_.erase(ring_.begin() + static_cast<long>(k));
            // The following corner now sits at k, so the next search goes on from there and cuts
            // are spread around the ring. The modulo covers removal of the last position.
            start = k % ring_.size();
            return true;
        }
        return false;
    }

    // No other corner lies inside or on the triangle cut off at ring position k.
    bool IsEmpty(size_t k) const {
        size_t n = ring_.size();
        Point a = P(k + n - 1), b = P(k), c = P(k + 1);
        for (size_t i = 0; i < n; ++i) {
            // The triangle's own corners lie on its border and would make each test fail.
            if (i == k || i == (k + 1) % n || i == (k + n - 1) % n) continue;
            Point p = P(i);
            // The triangle is counter-clockwise, so a point on the left of or on all three edges
            // is inside or on the border.
            if (Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0) return false;
        }
        return true;
    }

    const std::vector<Vector2>& outline_;
    std::vector<int> ring_;
};

// Expects counter-clockwise order. Right turns within the straightness tolerance pass, so a joined
// piece may keep a straight corner.
bool IsConvex(const std::vector<Vector2>& outline, const std::vector<int>& piece) {
    size_t n = piece.size();
    for (size_t i = 0; i < n; ++i) {
        Point a = At(outline, piece[i]), b = At(outline, piece[(i + 1) % n]);
        Point c = At(outline, piece[(i + 2) % n]);
        if (Cross(a, b, c) < -kStraightSine * Distance(a, b) * Distance(b, c)) return false;
    }
    return true;
}

// The ring of p and q joined along an edge they share, or empty when they share none.
std::vector<int> JoinAlongSharedEdge(const std::vector<int>& p, const std::vector<int>& q) {
    size_t np = p.size(), nq = q.size();
    for (size_t k = 0; k < np; ++k)
        for (size_t m = 0; m < nq; ++m) {
            // Pieces with the same winding run along a shared edge in opposite directions, so p's
            // edge is matched against q's reversed.
            if (p[k] != q[(m + 1) % nq] || p[(k + 1) % np] != q[m]) continue;
            // For p = {0, 1, 2} and q = {0, 2, 3}, the match is at k = 2, m = 0: p contributes 0,
            // 1, 2 and q adds 3, giving {0, 1, 2, 3}.
            std::vector<int> joined;
            for (size_t i = 1; i <= np; ++i)
                joined.push_back(p[(k + i) % np]);  // b ... a
            for (size_t i = 2; i < nq; ++i)
                joined.push_back(q[(m + i) % nq]);  // after a, before b
            return joined;
        }
    return {};
}
}  // namespace

// Validates first and clips only a usable ring, so the first failure is the one reported.
// Triangles are index triples into the original outline, even where points were dropped from the
// ring.
Triangulator::Result Triangulator::Triangulate(const std::vector<Vector2>& outline) {
    Result result;
    std::vector<int> ring;
    result.error = RingBuilder(outline, ring).Build();
    if (result.ok()) result.error = EarClipper(outline, std::move(ring)).Clip(result.triangles);
    // A failed clip may already have added triangles; they are dropped so that an error comes with
    // none.
    if (!result.ok()) result.triangles.clear();
    return result;
}

// Joins greedily, taking the first pair that fits, so the result depends on triangle order and
// need not have the fewest pieces. Triangles must be counter-clockwise, as Triangulate returns
// them.
std::vector<std::vector<int>> Triangulator::MergeConvex(const std::vector<Vector2>& outline,
                                                        const std::vector<int>& triangles,
                                                        int maxVertices) {
    std::vector<std::vector<int>> pieces;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        pieces.push_back({triangles[i], triangles[i + 1], triangles[i + 2]});
    bool joinedAny = true;
    while (joinedAny) {
        joinedAny = false;
        for (size_t i = 0; i < pieces.size() && !joinedAny; ++i)
            for (size_t j = i + 1; j < pieces.size() && !joinedAny; ++j) {
                // The two shared corners are counted once: two triangles join into 3 + 3 - 2 = 4
                // corners.
                if (static_cast<int>(pieces[i].size() + pieces[j].size()) - 2 > maxVertices)
                    continue;
                std::vector<int> joined = JoinAlongSharedEdge(pieces[i], pieces[j]);
                if (joined.empty() || !IsConvex(outline, joined)) continue;
                pieces[i] = std::move(joined);
                pieces.erase(pieces.begin() + static_cast<long>(j));
                // Ends both loops, since the piece list has changed, and the search restarts from
                // the first pair.
                joinedAny = true;
            }
    }
    return pieces;
}
