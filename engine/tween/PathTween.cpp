// Laying out the path at start and walking it by distance (see PathTween.h).
#include "engine/tween/PathTween.h"

#include <algorithm>

#include "engine/base/Mathf.h"
#include "engine/scene/Transform.h"

// Turns eased progress into a position on a polyline. CaptureStart fills points_ and the running
// distances in reach_, and TweenCore calls it before the first ApplyProgress, which reads both.
// ApplyProgress moves the transform first and reports waypoints afterwards, so a callback sees the
// new position. ReverseFromCurrent is not overridden, so From() on a path just logs an error.
PathTween::PathTween(Transform* transform, std::vector<Vector3> waypoints, float duration,
                     PathMode mode)
    : TweenCore(transform, duration),
      transform_(transform),
      waypoints_(std::move(waypoints)),
      mode_(mode) {}

void PathTween::CaptureStart() {
    const Vector3 start = transform_->position();
    points_ = {start};
    for (Vector3 p : waypoints_) {
        // Each waypoint is offset from the start, not from the waypoint before it. The z override
        // has to come second: with start z 5 and waypoint z 9, the sum is 14 and the flat path
        // puts it back to 5.
        if (relative()) p += start;
        if (mode_ == PathMode::TopDown2D) p.z = start.z;
        points_.push_back(p);
    }
    reach_ = {0.0f};
    for (size_t i = 1; i < points_.size(); ++i)
        reach_.push_back(reach_.back() + Vector3::Distance(points_[i - 1], points_[i]));
}

int PathTween::WaypointAt(float distance) const {
    // With reach_ {0, 3, 7}, distances 3 and 3.5 give index 1 and distance 7 gives 2. Where points
    // share a distance, the last one wins.
    auto after = std::upper_bound(reach_.begin(), reach_.end(), distance);
    return std::max(0, static_cast<int>(after - reach_.begin()) - 1);
}

Vector3 PathTween::PointAt(float distance) const {
    const int i = WaypointAt(distance);
    if (i + 1 >= static_cast<int>(points_.size())) return points_.back();
    const float length = reach_[i + 1] - reach_[i];
    // In the same example distance 3.5 lies 0.5 into a segment of length 4, so along is 0.125.
    const float along = length > 0.0f ? (distance - reach_[i]) / length : 1.0f;
    return Vector3::LerpUnclamped(points_[i], points_[i + 1], along);
}

void PathTween::ApplyProgress(float eased) {
    // A path has no room beyond its ends, so overshooting eases stop at them.
    const float total = reach_.back();
    const float distance = eased >= 1.0f ? total : Mathf::Clamp01(eased) * total;
    transform_->SetPosition(PointAt(distance));
    const int reached = WaypointAt(distance);
    if (reached < lastWaypoint_) {
        ReportWaypoint(reached);  // a restart or a step back
        return;
    }
    while (lastWaypoint_ < reached && !dead())
        ReportWaypoint(lastWaypoint_ + 1);
}

void PathTween::ReportWaypoint(int reached) {
    // Recorded before the callback runs, and without a listener too: if the callback calls
    // Complete(), the nested ApplyProgress carries on from here and does not report this index
    // twice.
    lastWaypoint_ = reached;
    if (!onWaypointChange_) return;
    auto report = onWaypointChange_;
    Fire([&report, reached] { report(reached); }, "OnWaypointChange");
}
