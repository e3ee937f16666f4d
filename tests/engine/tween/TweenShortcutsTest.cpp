// The transform shortcuts, the generic value tween, From, SetRelative and bad input.
#include <functional>
#include <string>

#include "tests/engine/tween/TweenFixture.h"

namespace {
// Runs each transform shortcut on a child of a moved and scaled parent, then checks the generic
// value tween, From, SetRelative and refused input. Table rows hold the call that starts a tween
// and, for shortcuts, the function that reads the driven value, so one loop serves them all. Most
// tests step to the end or half way and compare with a value worked out by hand. Bad calls are
// judged by the handle they return and the single error they log.
struct ShortcutCase {
    const char* name;
    std::function<Tween(Transform*)> start;
    std::function<Vector3(Transform*)> read;
    Vector3 end;
};

Vector3 Position(Transform* t) {
    return t->position();
}
Vector3 LocalPosition(Transform* t) {
    return t->localPosition();
}
}  // namespace

TEST_F(TweenTest, TransformShortcutsDriveTheirOwnValueOnly) {
    // Under a moved and scaled parent world and local values differ.
    const ShortcutCase cases[] = {
        {"DOMove",
         [](Transform* t) {
             return Tweens::DOMove(t, {5, 6, 0}, 0.5f);
         },
         Position,
         {5, 6, 0}},
        {"DOMoveX",
         [](Transform* t) { return Tweens::DOMoveX(t, 5.0f, 0.5f); },
         Position,
         {5, 12, 0}},
        {"DOLocalMove",
         [](Transform* t) {
             return Tweens::DOLocalMove(t, {5, 6, 0}, 0.5f);
         },
         LocalPosition,
         {5, 6, 0}},
        {"DOLocalMoveX",
         [](Transform* t) { return Tweens::DOLocalMoveX(t, 5.0f, 0.5f); },
         LocalPosition,
         {5, 1, 0}},
        {"DOLocalMoveY",
         [](Transform* t) { return Tweens::DOLocalMoveY(t, 5.0f, 0.5f); },
         LocalPosition,
         {1, 5, 0}},
        {"DOScale",
         [](Transform* t) {
             return Tweens::DOScale(t, {2, 3, 1}, 0.5f);
         },
         [](Transform* t) { return t->localScale(); },
         {2, 3, 1}},
        {"DOScale uniform",
         [](Transform* t) { return Tweens::DOScale(t, 3.0f, 0.5f); },
         [](Transform* t) { return t->localScale(); },
         {3, 3, 3}},
        {"DORotateZ",
         [](Transform* t) { return Tweens::DORotateZ(t, 90.0f, 0.5f); },
         [](Transform* t) { return t->up(); },
         {-1, 0, 0}},
    };
    for (const ShortcutCase& c : cases) {
        Transform* parent = Mover({10, 10, 0}, "parent");
        parent->SetLocalScale({2, 2, 2});
        Transform* child = GameObject::Create("child", parent)->transform();
        // Puts the child at world (12, 12, 0): 10 plus 2 times 1 on each axis. That is why DOMoveX
        // must end at (5, 12, 0), while DOLocalMoveX ends at (5, 1, 0).
        child->SetLocalPosition({1, 1, 0});
        Tween tween = c.start(child);
        EXPECT_TRUE(tween.IsActive()) << c.name;
        Frames(30);
        EXPECT_FALSE(tween.IsActive()) << c.name;
        // Comparing all three axes also catches a shortcut that disturbs an axis it should leave
        // alone. For DORotateZ the up vector stands in for the angle: 90 degrees turns (0, 1, 0)
        // into (-1, 0, 0).
        EXPECT_VEC3_NEAR(c.read(child), c.end);
        Object::Destroy(parent->gameObject());
        // Destruction takes effect with the next frame, so one is stepped before the following row
        // builds its own parent and child.
        Frames(1);
    }
}

TEST_F(TweenTest, GenericToDrivesColoursAndVectorsBoundToATarget) {
    Transform* owner = Mover();
    Color colour{1, 1, 1, 0};
    Vector2 size{0, 0};
    // The last argument ties the tween to an object that it does not otherwise touch. The getter
    // and setter work on locals, so the owner matters only for the tween's lifetime.
    Tweens::To([&] { return colour; }, [&](Color c) { colour = c; }, Color{1, 1, 1, 1}, 0.5f, owner)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return size; }, [&](Vector2 v) { size = v; }, Vector2{4, 2}, 0.5f, owner)
        .SetEase(Ease::Linear);
    // 15 of 30 frames is half way: alpha goes from 0 to 0.5 and the size from (0, 0) to (2, 1).
    Frames(15);
    EXPECT_NEAR(colour.a, 0.5f, 1e-3f);
    EXPECT_NEAR(colour.r, 1.0f, 1e-6f);
    EXPECT_EQ(size, Vector2(2, 1));
    Object::Destroy(owner->gameObject());
    Frames(1);
    // Read after the frame that carries out the destruction, as the tween may still step once in
    // it.
    const float alphaWhenOwnerWent = colour.a;
    Frames(30);
    EXPECT_FLOAT_EQ(colour.a, alphaWhenOwnerWent);  // its tweens went with it
}

TEST_F(TweenTest, FromJumpsNowAndTweensBackToTheCurrentValue) {
    Transform* t = Mover({1, 0, 0});
    Tweens::DOMoveX(t, 5.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).From();
    // The jump to 5 does not wait for the 0.5 s delay.
    EXPECT_FLOAT_EQ(t->position().x, 5.0f);
    Frames(60);
    // The delay uses 30 of the 60 frames. The other 30 cover half of the way from 5 back to 1,
    // which gives 3.
    EXPECT_NEAR(t->position().x, 3.0f, 1e-3f);
    Frames(30);
    EXPECT_FLOAT_EQ(t->position().x, 1.0f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    Transform* t = Mover({2, 1, 0});
    Tweens::DOMove(t, {1, -1, 0}, 0.5f).SetRelative();
    Frames(30);
    // The end values are added to the start on each axis: (2 + 1, 1 - 1, 0).
    EXPECT_EQ(t->position(), Vector3(3, 0, 0));
}

TEST_F(TweenTest, OptionsThatShapeTheStartAreRefusedOnceStarted) {
    Transform* t = Mover();
    Tween tween = Tweens::DOMoveX(t, 1.0f, 1.0f);
    Frames(1);
    // One frame has fixed the start value and used up the chance to delay, so each of the three
    // options is refused with its own error and the chain continues.
    tween.SetDelay(2.0f).SetRelative().From();
    EXPECT_EQ(Debug::errors().size(), 3u);
    Frames(59);
    // Landing at 1 after 60 frames in all shows that the refused delay and the refused From left
    // no trace.
    EXPECT_FLOAT_EQ(t->position().x, 1.0f);
}

TEST_F(TweenTest, BadInputIsReportedAndNeverCrashes) {
    struct Case {
        const char* name;
        std::function<Tween()> start;
        // Separates calls that cannot yield a tween, such as a null transform or a missing setter,
        // from those where one setting is wrong and the tween runs on without it.
        bool tweenExists;
        const char* errorMentions;
    };
    Transform* t = Mover({}, "hero");
    const Case cases[] = {
        {"null transform",
         [] {
             return Tweens::DOMove(nullptr, {1, 0, 0}, 1.0f);
         },
         false, "DOMove needs a transform"},
        {"no waypoints", [t] { return Tweens::DOPath(t, {}, 1.0f); }, false,
         "DOPath on 'hero' needs at least one waypoint"},
        {"no setter", [] { return Tweens::To<float>([] { return 0.0f; }, nullptr, 1, 1, nullptr); },
         false, "getter and a setter"},
        {"negative duration", [t] { return Tweens::DOMoveX(t, 1.0f, -2.0f); }, true,
         "duration must be"},
        {"negative delay", [t] { return Tweens::DOMoveX(t, 1.0f, 1.0f).SetDelay(-1.0f); }, true,
         "delay must be"},
        {"bad loop count", [t] { return Tweens::DOMoveX(t, 1.0f, 1.0f).SetLoops(-5); }, true,
         "loops must be"},
        {"waypoints on a value tween",
         [t] { return Tweens::DOMoveX(t, 1.0f, 1.0f).OnWaypointChange([](int) {}); }, true,
         "needs a path tween"},
        {"path resolution",
         [t] {
             return Tweens::DOPath(t, {{1, 0, 0}}, 1.0f, PathType::Linear, PathMode::Full3D, 0);
         },
         true, "resolution must be >= 1"},
    };
    for (const Case& c : cases) {
        // Each row expects exactly one error, so those of the row before must go first.
        Debug::Clear();
        Tween tween = c.start();
        EXPECT_EQ(tween.IsActive(), c.tweenExists) << c.name;
        ASSERT_EQ(Debug::errors().size(), 1u) << c.name;
        EXPECT_NE(Debug::errors()[0].find(c.errorMentions), std::string::npos)
            << c.name << ": " << Debug::errors()[0];
        // For rows that made a tween, this also ends it, so that it does not go on driving the
        // shared transform in later rows.
        tween.SetEase(Ease::InBack).OnComplete([] {}).Kill(true);  // a dead handle shrugs
    }
    Frames(2);
}
