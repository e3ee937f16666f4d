// Path tweens: constant speed over the whole length, waypoint indices, path modes.
#include <utility>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

namespace {
// From the origin: 3 right, 4 up, 3 left — 10 units in all.
const std::vector<Vector3> kHook = {{3, 0, 0}, {3, 4, 0}, {0, 4, 0}};
}  // namespace

// The hook is 10 units long and takes 60 frames, so each frame covers 1/6 unit. Frame 24 is at 4
// units: 3 along the first leg and 1 up the second, which gives (3, 1, 0).
TEST_F(TweenTest, PathMovesAtConstantSpeedAlongItsLength) {
    Transform* t = Mover();
    bool arrived = false;
    Tweens::DOPath(t, kHook, 1.0f).SetEase(Ease::Linear).OnComplete([&] { arrived = true; });
    const std::pair<int, Vector3> expected[] = {
        {6, {1, 0, 0}}, {24, {3, 1, 0}}, {30, {3, 2, 0}}, {48, {2, 4, 0}}};
    int frame = 0;
    for (const auto& [atFrame, position] : expected) {
        // The table holds absolute frame numbers, so only the difference from the last checked
        // frame is stepped.
        Frames(atFrame - frame);
        frame = atFrame;
        EXPECT_VEC3_NEAR(t->position(), position);
    }
    Frames(60 - frame);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(t->position(), Vector3(0, 4, 0));
}

TEST_F(TweenTest, WaypointIndicesCountTheStartAsZero) {
    Transform* t = Mover();
    std::vector<std::pair<int, int>> reached;  // index, frame
    int frame = 0;
    // The callback captures the frame counter by reference and so records the frame being stepped,
    // not the one in which it was registered.
    Tweens::DOPath(t, kHook, 1.0f).SetEase(Ease::Linear).OnWaypointChange([&](int index) {
        reached.emplace_back(index, frame);
    });
    for (frame = 1; frame <= 70; ++frame)
        Frames(1);
    ASSERT_EQ(reached.size(), 4u);
    // At 3 of 10 units (0.3 s), 7 of 10 (0.7 s) and the end.
    const std::pair<int, int> expected[] = {{0, 1}, {1, 18}, {2, 42}, {3, 60}};
    for (size_t i = 0; i < reached.size(); ++i) {
        EXPECT_EQ(reached[i].first, expected[i].first);
        // One frame of slack, as summed float times may cross a waypoint slightly early or late.
        EXPECT_NEAR(reached[i].second, expected[i].second, 1) << "index " << i;
    }
}

TEST_F(TweenTest, EveryWaypointPassedInOneFrameIsReportedInOrder) {
    Transform* t = Mover({3, 0, 0});
    std::vector<int> reached;
    // The first waypoint repeats the start: no length, but still a waypoint.
    Tweens::DOPath(t, {{3, 0, 0}, {3, 4, 0}, {0, 4, 0}}, 0.5f).OnWaypointChange([&](int i) {
        reached.push_back(i);
    });
    // A single 1 s frame outlasts the whole 0.5 s path, so the four reports must all come from
    // this one step.
    Frames(1, 1.0f);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(TweenTest, KilledPathReportsNoMoreWaypoints) {
    Transform* t = Mover();
    std::vector<int> reached;
    Tween path = Tweens::DOPath(t, kHook, 1.0f).SetEase(Ease::Linear);
    // Registered on the stored handle because the callback needs that handle to kill its own
    // tween.
    path.OnWaypointChange([&](int i) {
        reached.push_back(i);
        if (i == 1) path.Kill();  // a character hit a trap on arrival there
    });
    Frames(60);
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));
    EXPECT_VEC3_NEAR(t->position(), Vector3(3, 0, 0));
}

TEST_F(TweenTest, PathModeDecidesWhetherWaypointDepthCounts) {
    struct Case {
        PathMode mode;
        Vector3 halfWay;
    };
    // Depth runs from 5 to -3, so half way is 1 in Full3D, while TopDown2D keeps the start depth
    // of 5.
    for (Case c : {Case{PathMode::Full3D, {2, 0, 1}}, Case{PathMode::TopDown2D, {2, 0, 5}}}) {
        Transform* t = Mover({0, 0, 5});
        Tweens::DOPath(t, {{4, 0, -3}}, 1.0f, PathType::Linear, c.mode).SetEase(Ease::Linear);
        Frames(30);
        EXPECT_VEC3_NEAR(t->position(), c.halfWay);
        Frames(30);
    }
}

TEST_F(TweenTest, RelativePathOffsetsEveryWaypointFromTheStart) {
    Transform* t = Mover({10, 10, 0});
    Tweens::DOPath(t, kHook, 1.0f).SetRelative();
    Frames(60);
    // The last waypoint (0, 4, 0) is added to the start (10, 10, 0), not to the waypoint before
    // it.
    EXPECT_EQ(t->position(), Vector3(10, 14, 0));
}
