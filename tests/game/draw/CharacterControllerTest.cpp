// Drawing a path, refusing blocked segments and wrong toilets (and showing the refusal),
// running it with the facing rule, and the outcome of contacts with other characters, traps
// and gold.
#include "game/draw/CharacterController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/LineRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/game/draw/DrawFixture.h"

namespace {
// The character must have this child with a LineRenderer, as neither lookup is checked for null.
LineRenderer* InvalidLine(CharacterController* character) {
    return character->transform()->Find("InvalidLine")->gameObject()->GetComponent<LineRenderer>();
}
// Also finds the body once it has been hidden, which the tests rely on when they check that it is
// inactive.
GameObject* Body(CharacterController* character) {
    return character->transform()->Find("Body")->gameObject();
}
}  // namespace

// The tests place characters, toilets and obstacles, call Begin() to start the level, then steer a
// finger with Stroke() or with Down() and Move(). A path is judged when the finger is released,
// and once every character has an accepted one the level runs and takes no more input. Play() and
// Frames() then advance time so that contacts and arrivals happen. Results are read from the
// character, its lines, the EndGame events and the counted sounds.
class CharacterControllerTest : public DrawTest {
protected:
    // False means either that the voice is playing or that there is no such voice, so a false
    // result alone does not prove that the sound is heard.
    bool MediumPaused() const {
        const AudioVoice* voice = AudioSystem::nullBackend()->mainVoice(
            SoundManager::instance->sound_medium->GetInstanceID());
        return voice && voice->paused();
    }
};

TEST_F(CharacterControllerTest, AStrokeEndingOnItsToiletIsAcceptedAndDrawnAsTheLine) {
    CharacterController* man = Character(0, eTypeCharacter::Male, {0, -2});
    MakeToilet(eTypeToilet::Male, {0, 2});
    Begin();
    // The press is exactly on the character, so the drawn line needs no extra point leading to it
    // and equals the finger path.
    Stroke({{0, -2}, {0, -1}, {0, -0.95f}, {0, 0}, {0, 2}});
    EXPECT_TRUE(man->FindedToilet());
    // The move of 0.05 was too short to count.
    std::vector<Vector3> expected{{0, -2, 0}, {0, -1, 0}, {0, 0, 0}, {0, 2, 0}};
    EXPECT_EQ(man->FingerPositions(), expected);
    EXPECT_EQ(man->lineRenderer->GetPositions(), expected);
    EXPECT_TRUE(man->lineRenderer->gameObject()->activeSelf());
    EXPECT_FALSE(manager->canControl);  // the only character: the level runs
    EXPECT_EQ(Count("Drawing"), 1);
}

// The press is 0.6 from the first character and 0.2 from the second. The first still wins, because
// the choice follows the order of the overlap result and not the distance.
TEST_F(CharacterControllerTest, APressNearTwoCharactersStartsOnlyTheOneTheOverlapFindsFirst) {
    CharacterController* first = Character(0, eTypeCharacter::Male, {0, 0});
    CharacterController* second = Character(1, eTypeCharacter::Female, {0.8f, 0});
    Begin();
    Down({0.6f, 0});  // nearer the second, within 1 of both
    EXPECT_TRUE(first->IsDrawing());
    EXPECT_FALSE(second->IsDrawing());
}

TEST_F(CharacterControllerTest, APressOnACharacterWithAnAcceptedPathStartsNothing) {
    CharacterController* man = Character(0, eTypeCharacter::Male, {0, -2});
    // A second character without a path keeps the level from running, so the press below is
    // refused because of the accepted path and not because control has ended.
    Character(1, eTypeCharacter::Female, {2, -2});
    MakeToilet(eTypeToilet::Male, {0, 2});
    Begin();
    Stroke({{0, -2}, {0, 2}});
    ASSERT_TRUE(man->FindedToilet());
    Down({0, -2});
    EXPECT_FALSE(man->IsDrawing());
    EXPECT_EQ(man->FingerPositions().size(), 2u);
}

TEST_F(CharacterControllerTest, AStillFingerPausesTheDrawingSoundUntilItMovesOverFreeSpace) {
    CharacterController* man = Character(0, eTypeCharacter::Male, {0, -2});
    Begin();
    Down({0, -2});
    EXPECT_TRUE(MediumPaused());  // paused in the frame of the press
    Move({0.05f, -2});
    EXPECT_TRUE(MediumPaused());
    EXPECT_EQ(man->FingerPositions().size(), 1u);
    // A move of 0.5 is long enough to count, so it adds a point and resumes the sound; the move of
    // 0.05 did neither.
    Move({0.5f, -2});
    EXPECT_FALSE(MediumPaused());
    EXPECT_EQ(man->FingerPositions().size(), 2u);
}

TEST_F(CharacterControllerTest, ABlockedDragShowsTheInvalidSegmentAndRecoversOnFreeSpace) {
    CharacterController* man = Character(0, eTypeCharacter::Male, {0, -2});
    Wall({0, 0}, {2, 0.4f});
    Begin();
    Down({0, -2});
    Move({0, -1});
    Move({0, 1});  // through the wall
    LineRenderer* invalid = InvalidLine(man);
    EXPECT_TRUE(invalid->gameObject()->activeSelf());
    // The refused segment runs from the last accepted point to the finger. It is only shown, not
    // added: the path keeps its two points, the press and (0, -1).
    EXPECT_EQ(invalid->GetPositions(), (std::vector<Vector3>{{0, -1, 0}, {0, 1, 0}}));
    EXPECT_EQ(man->FingerPositions().size(), 2u);
    EXPECT_TRUE(MediumPaused());
    // The next segment starts again from (0, -1), not from the finger's blocked position, so the
    // player can steer round the wall without lifting the finger.
    Move({1.5f, -0.5f});  // around its end
    EXPECT_FALSE(invalid->gameObject()->activeSelf());
    EXPECT_FALSE(MediumPaused());
    EXPECT_EQ(man->FingerPositions().back(), Vector3(1.5f, -0.5f, 0));
}

TEST_F(CharacterControllerTest, ReleasesThatEndNowhereOrOnTheWrongToiletAreDiscarded) {
    struct Case {
        const char* what;
        Vector2 end;
    };
    CharacterController* man = Character(0, eTypeCharacter::Male, {0, -2});
    MakeToilet(eTypeToilet::Female, {-2, 2});
    // A toilet for both would admit this man, so it is taken beforehand to make its refusal depend
    // on that alone.
    MakeToilet(eTypeToilet::Both, {2, 2})->Match(eTypeCharacter::Female);  // taken already
    Begin();
    for (const Case& c : {Case{"off every toilet", {0, 2}}, Case{"a women's toilet", {-2, 2}},
                          Case{"a taken toilet", {2, 2}}}) {
        // The same character draws in each case, so every discard must leave him ready to start
        // afresh.
        Stroke({{0, -2}, {0, 0}, c.end});
        EXPECT_FALSE(man->FindedToilet()) << c.what;
        EXPECT_FALSE(man->lineRenderer->gameObject()->activeSelf()) << c.what;
        // A discarded line is cut back to one point as well as hidden, so the old path cannot show
        // up when the next stroke begins.
        EXPECT_EQ(man->lineRenderer->positionCount(), 1) << c.what;
    }
    EXPECT_TRUE(manager->canControl);
    EXPECT_EQ(Count("Drawing"), 3);  // drawn again each time
}

// The finger path and the drawn line differ here. The path holds the press and the move, two
// points; the line puts the character's own position in front, giving three, so that it visibly
// starts at the character.
TEST_F(CharacterControllerTest, APressBesideTheCharacterDrawsFromItButThePathStartsAtThePress) {
    CharacterController* man = Character(0, eTypeCharacter::Male, {0, -2});
    Begin();
    Down({0.6f, -2});
    Move({0.6f, 0});
    EXPECT_EQ(man->FingerPositions(), (std::vector<Vector3>{{0.6f, -2, 0}, {0.6f, 0, 0}}));
    EXPECT_EQ(man->lineRenderer->GetPositions(),
              (std::vector<Vector3>{{0, -2, 0}, {0.6f, -2, 0}, {0.6f, 0, 0}}));
}

// A toilet that turns the character away says so: the line flashes red and fades in 0.3 s,
// that toilet's sign shakes back to rest, "Wrong" plays; the path is discarded all the same.
// A release off every toilet stays silent.
TEST_F(CharacterControllerTest, ARefusingToiletShowsTheRefusalAndOnlyIt) {
    struct Case {
        const char* what;
        Vector2 end;
        bool refused;
    };
    Character(0, eTypeCharacter::Male, {0, -2});
    Toilet* women = MakeToilet(eTypeToilet::Female, {-2, 2});
    Toilet* taken = MakeToilet(eTypeToilet::Both, {2, 2});
    taken->Match(eTypeCharacter::Female);
    Begin();
    int wrongs = 0;
    // The silent case stands between the two refusals, so it also shows that no flash is left from
    // the first one and that the count of "Wrong" does not rise.
    for (const Case& c :
         {Case{"a women's toilet", {-2, 2}, true}, Case{"off every toilet", {0, 2}, false},
          Case{"a taken toilet", {2, 2}, true}}) {
        Toilet* refusing = c.refused ? (c.end.x < 0 ? women : taken) : nullptr;
        Transform* sign = refusing ? refusing->transform()->Find("SignBack") : nullptr;
        // The resting place is read before the stroke, since the shake moves the sign as soon as
        // the release is refused.
        const Vector3 rest = sign ? sign->localPosition() : Vector3::zero();
        Stroke({{0, -2}, {0, 0}, c.end});
        wrongs += c.refused;
        EXPECT_EQ(Count("Wrong"), wrongs) << c.what;
        // The flash is an object of its own, found by name, because the character's own line is
        // hidden when the path is discarded.
        GameObject* flash = GameObject::Find(CharacterController::kRefusedLineName);
        ASSERT_EQ(flash != nullptr, c.refused) << c.what;
        if (!c.refused) continue;
        auto* line = flash->GetComponent<LineRenderer>();
        // It copies the whole refused path, all three points. The colour is checked before any
        // frame passes, while the fade has hardly begun.
        EXPECT_EQ(line->positionCount(), 3) << c.what;
        EXPECT_GT(line->startColor.r, 0.8f);
        EXPECT_LT(line->startColor.g, 0.3f);
        EXPECT_TRUE(refusing->IsShaking()) << c.what;
        // Three frames are about 0.05 s, early enough in the shake for the sign to be clearly off
        // its resting place.
        Frames(3);
        EXPECT_GT(std::fabs(sign->localPosition().x - rest.x), 0.02f) << c.what;
        Frames(19);  // 0.37 s in all
        EXPECT_EQ(GameObject::Find(CharacterController::kRefusedLineName), nullptr) << c.what;
        EXPECT_FALSE(refusing->IsShaking()) << c.what;
        EXPECT_EQ(sign->localPosition(), rest) << c.what;
    }
}

TEST_F(CharacterControllerTest, ToiletsAdmitTheirTypeOnceAndBothAdmitsEitherOnce) {
    struct Case {
        eTypeToilet toilet;
        eTypeCharacter first;
        bool admitsFirst;
        eTypeCharacter second;
    };
    for (const Case& c :
         {Case{eTypeToilet::Male, eTypeCharacter::Male, true, eTypeCharacter::Male},
          Case{eTypeToilet::Female, eTypeCharacter::Male, false, eTypeCharacter::Female},
          Case{eTypeToilet::Both, eTypeCharacter::Male, true, eTypeCharacter::Female},
          Case{eTypeToilet::Both, eTypeCharacter::Female, true, eTypeCharacter::Male}}) {
        // A bare Toilet is enough because Match() works from the type and the taken state, without
        // a scene object.
        Toilet toilet;
        toilet.eTypeToilet = c.toilet;
        // Match() both asks and takes: admitting the first character uses the toilet up, while a
        // refusal leaves it free. A women's toilet that turns a man away must therefore still
        // admit a woman.
        EXPECT_EQ(toilet.Match(c.first), c.admitsFirst);
        // A taken toilet refuses everyone; a refused one still admits its own type.
        EXPECT_EQ(toilet.Match(c.second), !c.admitsFirst);
    }
}

TEST_F(CharacterControllerTest, TwoCharactersThatMeetLoseOnceWithOneFightBetweenThem) {
    CharacterController* man = Character(0, eTypeCharacter::Male, {-2, 0});
    CharacterController* woman = Character(1, eTypeCharacter::Female, {2, 0});
    // Each toilet lies on the other character's side, so the two paths run along the same line in
    // opposite directions and must collide.
    MakeToilet(eTypeToilet::Male, {2, 2});
    MakeToilet(eTypeToilet::Female, {-2, 2});
    Begin();
    CountEndGame();
    Stroke({{-2, 0}, {0, 0}, {2, 0}, {2, 2}});
    Stroke({{2, 0}, {0, 0}, {-2, 0}, {-2, 2}});
    // 1.2 s lies between the meeting at 0.85 s and the unloading at about 1.85 s, so the effect
    // and the hidden bodies still exist when they are checked. Both characters take part in the
    // contact, but the loss, the sound and the effect must each come once.
    Play(1.2f);  // they meet after 0.85 s; the level unloads a second later
    EXPECT_EQ(EmittedEndGame(false), 1);
    EXPECT_EQ(EmittedEndGame(true), 0);
    EXPECT_EQ(Count("Combat"), 1);
    EXPECT_EQ(ActiveObjectsNamed("VFX_Fighting"), 1);
    EXPECT_FALSE(Body(man)->activeSelf());
    EXPECT_FALSE(Body(woman)->activeSelf());
}

TEST_F(CharacterControllerTest, TheFightEffectAppearsBetweenTheTwo) {
    CharacterController* man = Character(0, eTypeCharacter::Male, {-1, 0});
    Character(1, eTypeCharacter::Female, {1, 0});
    Begin();
    // No path is drawn, so only this placement causes the contact. With the two at 0.7 and 1, the
    // effect belongs at the midpoint, 0.85.
    man->transform()->SetPosition({0.7f, 0});  // pushed onto her
    Frames(2);
    GameObject* effect = GameObject::Find("VFX_Fighting");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform()->position(), Vector3(0.85f, 0, 0));
}

TEST_F(CharacterControllerTest, ATrapAfterTheLossHidesTheBodyButReportsNothing) {
    CharacterController* early = Character(0, eTypeCharacter::Male, {-2, -2});
    CharacterController* late = Character(1, eTypeCharacter::Female, {2, -2});
    MakeToilet(eTypeToilet::Male, {-2, 2});
    MakeToilet(eTypeToilet::Female, {2, 2});
    Trap({-2, -1.4f}, {1, 0.2f});
    Begin();
    // Counting has to start before the strokes, because the second accepted path sets the level
    // running.
    CountEndGame();
    Stroke({{-2, -2}, {-2, 0}, {-2, 2}});
    Stroke({{2, -2}, {2, 0}, {2, 2}});
    Play(0.5f);
    ASSERT_EQ(EmittedEndGame(false), 1);
    EXPECT_TRUE(late->HasSeenLostGame());
    // The second trap is put straight onto her once the level is lost. Her body must still be
    // hidden, while the loss and the hit sound stay at one each.
    Trap(late->transform()->position(), {1, 1});
    Frames(2);
    EXPECT_FALSE(Body(early)->activeSelf());
    EXPECT_FALSE(Body(late)->activeSelf());
    EXPECT_EQ(EmittedEndGame(false), 1);
    EXPECT_EQ(Count("Hit "), 1);
}

TEST_F(CharacterControllerTest, GoldOnTheWayIsPickedUpAlsoAfterTheLoss) {
    CharacterController* man = Character(0, eTypeCharacter::Male, {0, -2});
    MakeToilet(eTypeToilet::Male, {0, 2});
    GameObject* pattern = GameObject::Create("Gold");
    // The pattern stays inactive so that only the copies spawned from it can be collected.
    pattern->SetActive(false);
    pattern->SetTag("ToiletGold");
    pattern->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    GameObject* onPath = ObjectPool::Spawn(pattern, Vector3(0, 0, 0), Quaternion::identity());
    Begin();
    Stroke({{0, -2}, {0, 0}, {0, 2}});
    Play(2.0f);
    EXPECT_FALSE(onPath->activeSelf());
    EXPECT_EQ(manager->toiletGold, 1);
    EXPECT_EQ(Count("Coin"), 1);
    // The loss is announced by hand, so the second piece of gold is met in the lost state without
    // needing a trap or a fight.
    EventBus::Emit(EventVariables::EndGame, false);
    ObjectPool::Spawn(pattern, man->transform()->position(), Quaternion::identity());
    Frames(2);
    EXPECT_EQ(manager->toiletGold, 2);
}

TEST_F(CharacterControllerTest, TheRunFacesHorizontalTravelAndKeepsTheFacingOnVerticalStretches) {
    CharacterController* man = Character(0, eTypeCharacter::Male, {0, -2});
    MakeToilet(eTypeToilet::Male, {0, 1});
    Begin();
    // Left 2, up 2, up 1, right 2: seven units in three seconds.
    Stroke({{0, -2}, {-2, -2}, {-2, 0}, {-2, 1}, {0, 1}});
    float startTime = Time::time();
    std::vector<float> facing;
    // At 7/3 units per second the samples fall at about 1, 3 and 6 units along the path. The left
    // stretch covers 0 to 2, the vertical one 2 to 5 and the right one 5 to 7, so the second
    // sample shows the facing kept from the left stretch.
    for (float untilSecond : {0.43f, 1.29f, 2.57f}) {
        // Plays only what is left until the sample time, measured from the start, so that rounding
        // to whole frames does not add up from one sample to the next.
        Play(untilSecond - Time::time() + startTime);
        facing.push_back(man->transform()->localScale().x);
    }
    EXPECT_EQ(facing, (std::vector<float>{-1, -1, 1}));
}

TEST_F(CharacterControllerTest, ArrivalCelebratesAtTheToiletAndReportsOneArrival) {
    CharacterController* woman = Character(0, eTypeCharacter::Female, {0, -2});
    MakeToilet(eTypeToilet::Female, {0, 2});
    Begin();
    CountEndGame();
    Stroke({{0, -2}, {0, 2}});
    // Long enough for the run to end, yet short of the second that passes before the level
    // unloads, so the effects can still be found.
    Play(3.05f);
    EXPECT_EQ(EmittedEndGame(true), 1);
    EXPECT_EQ(woman->transform()->position(), Vector3(0, 2, 0));
    EXPECT_FALSE(Body(woman)->activeSelf());
    GameObject* win = GameObject::Find("VFX_Female_Win");
    ASSERT_NE(win, nullptr);
    // The effect is placed relative to the toilet at (0, 2): 0.2 to the right and 1 down.
    EXPECT_EQ(win->transform()->position(), Vector3(0.2f, 1, 0));
    EXPECT_EQ(ActiveObjectsNamed("VFX_Confetti"), 1);
    EXPECT_EQ(Count("Star3"), 1);
}
