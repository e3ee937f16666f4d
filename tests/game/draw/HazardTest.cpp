// The hazards: the car's endless drive and turning, the monster waking, following and
// standing, and the switch that opens its door once.
#include <gtest/gtest.h>

#include "engine/assets/JsonUtility.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/draw/Car.h"
#include "game/draw/Monster.h"
#include "game/draw/SwitchDoor.h"
#include "tests/game/draw/DrawFixture.h"

// Most tests here build a bare hazard from a settings string with Hazard() and add a tagged
// collider with Walker() where something must be noticed. They then step time with Frames or Play
// and read the hazard's state directly.
class HazardTest : public DrawTest {
protected:
    template <class T>
    T* Hazard(const std::string& name, Vector2 at, const std::string& settings) {
        GameObject* go = GameObject::Create(name, root->transform());
        // The position is set before the component is added, so whatever the component reads on
        // being added already sees the final place.
        go->transform()->SetPosition(at);
        auto* hazard = go->AddComponent<T>();
        // EXPECT is used because ASSERT cannot return out of a function that has a result.
        // Settings of "{}" name no field and leave the hazard's defaults.
        EXPECT_TRUE(JsonUtility::FromJsonOverwrite(settings, *hazard));
        return hazard;
    }
    // A moving "Player" collider, as a running character is.
    static GameObject* Walker(const std::string& name, Vector2 at) {
        GameObject* go = GameObject::Create(name);
        go->SetTag("Player");
        go->transform()->SetPosition(at);
        // The 0.3 radius matters to distance checks: a walker centred at x 2 has its near edge at
        // 1.7, still outside a monster radius of 1.5.
        go->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        return go;
    }
};

TEST_F(HazardTest, ACarWithNoTravelStaysAndTurnsRoundEveryTwoSeconds) {
    Car* car = Hazard<Car>("Car", {1, 1}, R"({"targetPos": [1, 1, 0]})");
    std::vector<float> facing;
    // The target equals the start, so each two second leg covers no distance, yet the facing must
    // still flip: -1, 1, -1.
    for (int leg = 0; leg < 3; ++leg) {
        Play(2.0f);
        facing.push_back(car->transform()->localScale().x);
    }
    EXPECT_EQ(facing, (std::vector<float>{-1, 1, -1}));
    EXPECT_EQ(car->transform()->position(), Vector3(1, 1, 0));
}

TEST_F(HazardTest, ACarDrivesToItsTargetAndBack) {
    Car* car = Hazard<Car>("Car", {0, 0}, R"({"targetPos": [2, 0, 0]})");
    // One frame lets the car start, so the seconds below are counted from the beginning of its
    // drive.
    Frames(1);  // it starts
    Play(1.0f);
    EXPECT_NEAR(car->transform()->position().x, 1.0f, 0.05f);
    // Three seconds in, the car is one second into the way back and again at x 1. The position is
    // the same as on the way out, so the scale of -1 is what tells the legs apart.
    Play(2.0f);
    EXPECT_NEAR(car->transform()->position().x, 1.0f, 0.05f);
    EXPECT_EQ(car->transform()->localScale().x, -1.0f);
}

TEST_F(HazardTest, TwoCharactersEnteringTogetherWakeTheMonsterTwiceAndItFollowsTheLastFound) {
    auto* monster = Hazard<Monster>("Monster", {0, 0}, R"({"eTypeMonster": "Orange"})");
    // The monster is started before either walker exists, so both are found in the same later
    // frame.
    Frames(1);
    Walker("First", {0.5f, 0});
    GameObject* second = Walker("Second", {-0.5f, 0});
    Frames(1);
    EXPECT_TRUE(monster->IsActivated());
    EXPECT_EQ(monster->Target(), second->transform());
    // A count of 2 shows that waking ran once for each character, with the later one replacing the
    // target.
    EXPECT_EQ(Count("Orange xuat hien"), 2);
}

TEST_F(HazardTest, AMonsterWaitsOutsideItsRadiusAndEasesHalfTheWayPerSecond) {
    auto* monster = Hazard<Monster>("Monster", {0, 0}, R"({"radius": 1.5})");
    GameObject* walker = Walker("Walker", {2, 0});
    Frames(3);
    EXPECT_FALSE(monster->IsActivated());
    walker->transform()->SetPosition({1.5f, 0});
    Frames(1);
    ASSERT_TRUE(monster->IsActivated());
    // Half the way per second over 0.2 s is a tenth of the way: 1.5 * 0.1 = 0.15. This counts from
    // x 0, so the frame that woke the monster must not have moved it.
    Frames(1, 0.2f);
    EXPECT_NEAR(monster->transform()->position().x, 1.5f * 0.1f, 1e-4f);
}

TEST_F(HazardTest, AVeryLongFramePutsTheMonsterExactlyOnItsTarget) {
    auto* monster = Hazard<Monster>("Monster", {0, 0}, "{}");
    GameObject* walker = Walker("Walker", {0.3f, 0.7f});
    Frames(1);
    ASSERT_TRUE(monster->IsActivated());
    walker->transform()->SetPosition({0.1f, 0.3f});
    // 2.5 s at half the way per second would be 1.25 of the way, so the step has to stop at 1 to
    // avoid overshooting. The comparisons have no tolerance.
    Frames(1, 2.5f);
    EXPECT_EQ(monster->transform()->position().x, 0.1f);
    EXPECT_EQ(monster->transform()->position().y, 0.3f);
}

TEST_F(HazardTest, AnyEndGameMakesTheMonsterStandForGood) {
    auto* monster = Hazard<Monster>("Monster", {0, 0}, "{}");
    GameObject* walker = Walker("Walker", {0.5f, 0});
    Frames(2);
    // The value true counts as an arrival elsewhere, yet it must also stop the monster. The target
    // is checked with no frame in between, so it has to be cleared during the emit itself.
    EventBus::Emit(EventVariables::EndGame, true);
    EXPECT_EQ(monster->Target(), nullptr);
    Vector3 stood = monster->transform()->position();
    // The walker stays within reach, so a monster that could wake again would take it as a target
    // and move during the next second.
    walker->transform()->SetPosition({0.2f, 0});
    Play(1.0f);
    EXPECT_TRUE(monster->IsActivated());
    EXPECT_EQ(monster->Target(), nullptr);
    EXPECT_EQ(monster->transform()->position(), stood);
}

TEST_F(HazardTest, TheSwitchOpensItsDoorOnceAndASecondPressChangesNothing) {
    GameObject* shipped = Instantiate(Resources::LoadPrefab("Level/Level10"));
    Frames(1);
    auto* lever = shipped->GetComponentInChildren<SwitchDoor>();
    Transform* door = shipped->transform()->Find("Door");
    auto* doorCollider = door->gameObject()->GetComponent<Collider2D>();
    // The local position is kept because the door is later put back in the same space.
    Vector3 closed = door->localPosition();
    GameObject* first = Walker("First", lever->transform()->position());
    Play(0.3f);
    EXPECT_TRUE(lever->IsPressed());
    EXPECT_FALSE(doorCollider->enabled());
    EXPECT_EQ(lever->GetComponent<SpriteRenderer>()->sprite, "CircleOutline");
    EXPECT_NE(door->localPosition(), closed);
    // Put back by hand: a second character on the switch must not touch it again.
    first->SetActive(false);
    // With door and collider both back in their closed state, a second opening would show in
    // either check below.
    door->SetLocalPosition(closed);
    doorCollider->SetEnabled(true);
    Walker("Second", lever->transform()->position());
    Play(0.3f);
    EXPECT_EQ(door->localPosition(), closed);
    EXPECT_TRUE(doorCollider->enabled());
}
