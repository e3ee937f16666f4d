// PathTween: moves a transform's world position from where it stands when the tween starts
// through a list of waypoints, along straight segments at constant speed over the whole
// length. Waypoint indices count the start position as 0, so the given points are 1..n;
// OnWaypointChange reports the index of the waypoint that opens the stretch the transform is
// on (the last one once it arrives), every index passed in order even within one frame.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Vector3.h"
#include "engine/tween/TweenCore.h"

class Transform;

enum class PathType {
    Linear,  // straight segments between waypoints
};

enum class PathMode {
    Full3D,     // the waypoints as given, z included
    TopDown2D,  // a flat path: the transform keeps its start z, waypoint z is ignored
};

class PathTween : public TweenCore {
public:
    PathTween(Transform* transform, std::vector<Vector3> waypoints, float duration, PathMode mode);

    void SetOnWaypointChange(std::function<void(int)> fn) { onWaypointChange_ = std::move(fn); }

protected:
    void CaptureStart() override;
    void ApplyProgress(float eased) override;

private:
    // Index of the last point at or before `distance` along the path.
    int WaypointAt(float distance) const;
    Vector3 PointAt(float distance) const;
    void ReportWaypoint(int reached);

    Transform* transform_;
    std::vector<Vector3> waypoints_;
    PathMode mode_;
    std::vector<Vector3> points_;  // the start position, then the waypoints
    std::vector<float> reach_;     // distance along the path at each point
    int lastWaypoint_ = -1;
    std::function<void(int)> onWaypointChange_;
};
