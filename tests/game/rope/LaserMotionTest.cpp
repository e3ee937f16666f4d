// The laser's motions: the rotator's swing and endless spin, the mover's run there and back,
// beams that sweep onto the waiting character, and motions without a leg time refused.
#include <gtest/gtest.h>

#include <cmath>

#include "game/rope/LaserMover.h"
#include "game/rope/LaserRotator.h"
#include "tests/game/rope/RopeLevelFixture.h"

// Puts a laser into the rope level, adds a rotator or a mover to it, plays time forward and checks
// where the laser stands or whether its beam has killed the waiting character. The pure motion
// tests switch the beam's blocking off and compare angles or positions at chosen times; the beam
// tests keep the laser's own mask and watch isDie. Motion fields are set before Begin(), and the
// times passed to Play() add up from there, so a later sample depends on the earlier ones.
class LaserMotionTest : public RopeLevelTest {
protected:
    // The waiting character's body, below the home.
    static constexpr Vector2 kBody{kHome.x - 0.135f, kHome.y - 0.716f};

    GameObject* LaserAt(Vector2 at, float degrees) {
        GameObject* go = RopePart("Laser", at);
        go->transform()->SetRotation(Quaternion::Euler(0, 0, degrees));
        return go;
    }
    // A laser whose beam passes through everything, for watching the motion alone.
    GameObject* HarmlessLaserAt(Vector2 at, float degrees) {
        GameObject* go = LaserAt(at, degrees);
        go->GetComponent<RopeRescue::Laser>()->layerMaskBlockLaser = LayerMask(0);
        return go;
    }
    // The laser's angle in (-180, 180], so swings through 0 compare plainly.
    static float Degrees(GameObject* laser) {
        // A reading of 330 becomes -30, while exactly 180 stays 180.
        const float z = laser->transform()->localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
    // Returns the new motion so that a test can set the fields peculiar to it, such as the sweep
    // or the offset, before Begin().
    template <class Motion>
    static Motion* Drive(GameObject* laser, float legSeconds) {
        auto* motion = laser->AddComponent<Motion>();
        motion->legSeconds = legSeconds;
        return motion;
    }
};

TEST_F(LaserMotionTest, ARotatorSwingsByItsSweepAndBackAtASteadyRate) {
    GameObject* laser = HarmlessLaserAt({0.0f, -3.0f}, -30.0f);
    Drive<RopeRescue::LaserRotator>(laser, 1.0f)->sweepDegrees = 60.0f;
    Begin();
    std::vector<float> angles;
    // The round trip lasts 2 s, so half-second steps sample its quarters. At 60 degrees per second
    // from -30 the angles are 0, 30, 0 and -30; the tolerance of 2 degrees equals a thirtieth of a
    // second.
    for (int quarter = 0; quarter < 4; ++quarter) {
        Play(0.5f);
        angles.push_back(Degrees(laser));
    }
    const std::vector<float> expected = {0.0f, 30.0f, 0.0f, -30.0f};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(angles[i], expected[i], 2.0f) << "after " << (i + 1) * 0.5f << " s";
}

TEST_F(LaserMotionTest, ASpinningRotatorKeepsTurningTheSameWay) {
    GameObject* laser = HarmlessLaserAt({0.0f, -3.0f}, 0.0f);
    auto* rotator = Drive<RopeRescue::LaserRotator>(laser, 4.0f);
    rotator->sweepDegrees = 360.0f;
    rotator->spin = true;
    Begin();
    Play(1.0f);
    EXPECT_NEAR(Degrees(laser), 90.0f, 2.0f);
    // 5 s at 90 degrees per second is 450, which reads as 90 again. A swing would be on its way
    // back at 270 and read -90.
    Play(4.0f);
    EXPECT_NEAR(Degrees(laser), 90.0f, 2.0f);
    Play(2.0f);
    EXPECT_NEAR(Degrees(laser), -90.0f, 2.0f);
}

TEST_F(LaserMotionTest, ARotatingBeamSweepsOntoTheWaitingCharacter) {
    // From below the body, pointing right of it; a quarter turn brings the beam up through it.
    GameObject* laser = LaserAt({kBody.x, -3.5f}, 0.0f);
    // 45 degrees per second: the beam is at 45 degrees at the first check and reaches the vertical
    // at 2 s, just before the second check at 2.2 s.
    Drive<RopeRescue::LaserRotator>(laser, 2.0f)->sweepDegrees = 90.0f;
    Begin();
    Play(1.0f);
    EXPECT_FALSE(character->isDie);
    Play(1.2f);
    EXPECT_TRUE(character->isDie);
}

TEST_F(LaserMotionTest, AMoverRunsToItsOffsetAndBack) {
    GameObject* laser = HarmlessLaserAt({1.5f, -3.0f}, 180.0f);
    // The laser is turned by 180 degrees, yet the offset is not turned with it: along the laser's
    // own axes the run would end at (2.5, -5) instead of (0.5, -1).
    Drive<RopeRescue::LaserMover>(laser, 1.0f)->offset = Vector3(-1.0f, 2.0f, 0.0f);
    Begin();
    Play(1.0f);
    EXPECT_LT(Vector3::Distance(laser->transform()->position(), Vector3(0.5f, -1.0f, 0)), 0.05f);
    Play(1.0f);
    EXPECT_LT(Vector3::Distance(laser->transform()->position(), Vector3(1.5f, -3.0f, 0)), 0.05f);
}

TEST_F(LaserMotionTest, AMovingBeamIsCarriedOntoTheWaitingCharacter) {
    // Pointing left, carried up from below the body to its height.
    GameObject* laser = LaserAt({1.5f, kBody.y - 2.0f}, 180.0f);
    // At 0.5 s the beam is still one unit below the body; it reaches the body's height at 1 s,
    // within the second stretch of play.
    Drive<RopeRescue::LaserMover>(laser, 1.0f)->offset = Vector3(0.0f, 2.0f, 0.0f);
    Begin();
    Play(0.5f);
    EXPECT_FALSE(character->isDie);
    Play(0.6f);
    EXPECT_TRUE(character->isDie);
}

TEST_F(LaserMotionTest, AMotionWithoutALegTimeIsReportedAndStaysStill) {
    // NaN needs its own case because it fails every ordered comparison, so a plain "zero or less"
    // check would let it through.
    const float legTimes[] = {0.0f, -1.0f, NAN};
    std::vector<GameObject*> turned, carried;
    for (int i = 0; i < 3; ++i) {
        turned.push_back(LaserAt({-1.0f + i, -3.0f}, 10.0f));
        turned.back()->SetName("Turned" + std::to_string(i));
        Drive<RopeRescue::LaserRotator>(turned.back(), legTimes[i]);
        carried.push_back(LaserAt({-1.0f + i, -2.0f}, 10.0f));
        carried.back()->SetName("Carried" + std::to_string(i));
        Drive<RopeRescue::LaserMover>(carried.back(), legTimes[i])->offset = Vector3(1, 0, 0);
    }
    Begin();
    Play(0.5f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(legTimes[i]);
        EXPECT_NEAR(Degrees(turned[i]), 10.0f, 1e-3f);
        EXPECT_EQ(carried[i]->transform()->position(), Vector3(-1.0f + i, -2.0f, 0.0f));
        const std::string n = std::to_string(i);
        EXPECT_TRUE(LoggedError("RopeRescue.LaserRotator on 'Turned" + n + "'"));
        EXPECT_TRUE(LoggedError("RopeRescue.LaserMover on 'Carried" + n + "'"));
    }
}
