// How tweens end: kill, complete, a destroyed or inactive target, and callbacks that throw
// or start and stop tweens themselves.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "tests/engine/tween/TweenFixture.h"

// Ends tweens in different ways and checks what is left: the value reached, the callbacks run and
// whether the handle is still active. A tween can finish by itself, be completed or killed through
// its handle, be killed by target or id through TweenManager, or go with its destroyed target.
// Further tests let callbacks throw, start new tweens or kill their own, and a small behaviour
// shows in which frame a new tween takes its first step. Errors from throwing code are read from
// the Debug list.
TEST_F(TweenTest, KillLeavesTheValueOrCompletesIt) {
    struct Case {
        bool complete;
        float expectedX;
        int expectedCompletions;
    };
    // Half of a 1 s move to 4 is 2. A plain kill stays there with no OnComplete, while a
    // completing kill jumps to 4 and calls it once.
    for (Case c : {Case{false, 2.0f, 0}, Case{true, 4.0f, 1}}) {
        Transform* t = Mover();
        int completions = 0;
        Tween tween =
            Tweens::DOMoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        Frames(30);
        tween.Kill(c.complete);
        EXPECT_FALSE(tween.IsActive());
        Frames(60);
        EXPECT_NEAR(t->position().x, c.expectedX, 1e-3f) << c.complete;
        EXPECT_EQ(completions, c.expectedCompletions) << c.complete;
    }
}

TEST_F(TweenTest, CompleteDuringTheDelayStillReadsTheStart) {
    Transform* t = Mover({1, 0, 0});
    Tween tween = Tweens::DOMoveX(t, 2.0f, 1.0f).SetRelative().SetDelay(3.0f);
    // The delay of 3 s has not run at all, so the start is read here: 1 plus the relative 2 gives
    // 3. Taking an unread start of 0 would give 2.
    tween.Complete();
    EXPECT_FLOAT_EQ(t->position().x, 3.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, AnEndlessTweenCannotBeCompletedOnlyKilled) {
    Transform* t = Mover();
    int completions = 0;
    Tween tween = Tweens::DOMoveX(t, 1.0f, 1.0f).SetLoops(-1).OnComplete([&] { ++completions; });
    tween.Complete();
    EXPECT_TRUE(tween.IsActive());
    // Asking for completion does not change the outcome for an endless tween, which has no final
    // value. It stops, and OnComplete stays silent.
    tween.Kill(true);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KillTweensOfStopsOnlyThatTarget) {
    Transform* a = Mover({}, "a");
    Transform* b = Mover({}, "b");
    int completions = 0;
    Tweens::DOMoveX(a, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    Tweens::DOScale(a, 2.0f, 1.0f).OnComplete([&] { ++completions; });
    Tween other = Tweens::DOMoveX(b, 1.0f, 1.0f);
    Frames(10);
    // The result counts the tweens stopped, here the move and the scale. Passing true also takes
    // them to their ends, so both completions run and the scale reads 2.
    EXPECT_EQ(TweenManager::KillTweensOf(a, true), 2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(a->localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(TweenManager::IsTweening(a));
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(TweenManager::KillTweensOf(a), 0);
}

TEST_F(TweenTest, KillByIdStopsTheGroup) {
    Transform* t = Mover();
    Tween first = Tweens::DOMoveX(t, 1.0f, 1.0f).SetId("intro");
    Tween second = Tweens::DOScale(t, 2.0f, 1.0f).SetId("intro");
    Tween untagged = Tweens::DOLocalMoveY(t, 1.0f, 1.0f);
    // An id may be shared by several tweens, even ones that drive different values of one target.
    // The untagged tween on the same transform is left alone.
    EXPECT_EQ(TweenManager::KillById("intro"), 2);
    EXPECT_EQ(TweenManager::KillById(""), 0);
    EXPECT_FALSE(first.IsActive() || second.IsActive());
    EXPECT_TRUE(untagged.IsActive());
}

TEST_F(TweenTest, TweenDiesWithItsTargetWithoutCallback) {
    Transform* t = Mover();
    int callbacks = 0;
    // Both callbacks feed one counter, so a call from either of them after the target is gone
    // would show.
    Tween tween =
        Tweens::DOMoveX(t, 1.0f, 0.5f).SetLoops(-1).OnUpdate([&] { ++callbacks; }).OnComplete([&] {
            ++callbacks;
        });
    Frames(5);
    Object::Destroy(t->gameObject());
    Frames(1);  // the tween still steps in the frame of the request, as the object lives on
    // Drops the calls counted while the object was still alive, so that only later ones can fail
    // the test.
    callbacks = 0;
    Frames(60);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
    tween.Kill(true);  // a stale handle is harmless
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenTest, TweenKeepsRunningWhileItsTargetIsInactive) {
    Transform* t = Mover();
    bool completed = false;
    Tweens::DOMoveX(t, 1.0f, 0.5f).OnComplete([&] { completed = true; });
    // Only destroying the target ends a tween. Deactivating it changes nothing, so code that hides
    // an object must kill its tweens itself if they should stop.
    t->gameObject()->SetActive(false);
    Frames(30);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(t->position().x, 1.0f);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndOthersGoOn) {
    Transform* bad = Mover({}, "bad");
    Transform* good = Mover({}, "good");
    Tweens::DOMoveX(bad, 1.0f, 0.1f).SetId("boom").OnComplete([] {
        throw std::runtime_error("broken");
    });
    bool goodDone = false;
    Tweens::DOMoveX(good, 1.0f, 0.1f).OnComplete([&] { goodDone = true; });
    // Both tweens last 0.1 s, which is 6 frames, and so end in the same one. The failing callback
    // must not keep the other from running.
    Frames(6);
    ASSERT_EQ(Debug::errors().size(), 1u);
    const std::string& line = Debug::errors()[0];
    // The report names the callback, the tween's id and its target, which is enough to find the
    // culprit among many tweens.
    EXPECT_NE(line.find("OnComplete of tween 'boom' on 'bad'"), std::string::npos) << line;
    EXPECT_NE(line.find("broken"), std::string::npos) << line;
    EXPECT_TRUE(goodDone);
}

TEST_F(TweenTest, ThrowingSetterEndsOnlyThatTween) {
    Tween broken =
        Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("no setter today"); },
                   1.0f, 1.0f, nullptr);
    Frames(2);
    EXPECT_FALSE(broken.IsActive());
    // Two frames ran but just one error was logged, so the tween was dropped at its first failure
    // and not tried again.
    ASSERT_EQ(Debug::errors().size(), 1u);
    EXPECT_NE(Debug::errors()[0].find("no setter today"), std::string::npos);
}

TEST_F(TweenTest, CallbacksMayChainKillAndRestartTweens) {
    Transform* t = Mover();
    std::vector<std::string> log;
    // Declared ahead of the tween because the update callback refers to this handle, which is
    // assigned only once the chain below returns.
    Tween self;
    // Coin style: when the pop-in ends, fly somewhere else.
    Tweens::DOScale(t, 2.0f, 0.1f).OnComplete([&] {
        log.push_back("scaled");
        Tweens::DOMoveX(t, 5.0f, 0.1f).OnComplete([&] { log.push_back("moved"); });
    });
    // Hint style: kill every tween of the target, itself included, then start again.
    self = Tweens::DOLocalMoveY(t, 3.0f, 1.0f).OnUpdate([&] {
        if (t->localPosition().y < 0.5f) return;
        TweenManager::KillTweensOf(t);
        // The call above has already killed this tween, so this is a second kill through its own
        // handle, inside its own callback. It must do nothing.
        self.Kill();
        log.push_back("killed");
    });
    Frames(12);
    // "moved" is absent because the move chained by the scale callback has the same target and was
    // killed with the rest.
    EXPECT_EQ(log, (std::vector<std::string>{"scaled", "killed"}));
    EXPECT_FALSE(self.IsActive());
    Tweens::DOMoveX(t, 5.0f, 0.1f).OnComplete([&] { log.push_back("moved"); });
    Frames(6);
    EXPECT_EQ(log.back(), "moved");
    EXPECT_FLOAT_EQ(t->position().x, 5.0f);
}

namespace {
// Starts a move from Update and a second one from the first one's completion callback, keeping
// both handles so that a test can read their elapsed times.
class Starter : public Behaviour {
    LOODASH_COMPONENT("TweenStarter")
public:
    Tween tween;
    Tween chained;
    void Update() override {
        // Counts the chained tween too. Without it, Update would start a new first move while the
        // return move is still running.
        if (tween.IsActive() || chained.IsActive()) return;
        tween = Tweens::DOMoveX(transform(), 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([this] {
            chained = Tweens::DOMoveX(transform(), 0.0f, 1.0f);
        });
    }
};
}  // namespace

TEST_F(TweenTest, TweenFromUpdateStepsThisFrameOneFromACallbackNextFrame) {
    auto* starter = Mover()->gameObject()->AddComponent<Starter>();
    Frames(1);
    // Tweens step after Update within a frame, so one started there already has 1/60 s on it.
    EXPECT_NEAR(starter->tween.Elapsed(), 1.0f / 60.0f, 1e-5f);
    Frames(59);
    EXPECT_FALSE(starter->tween.IsActive());
    ASSERT_TRUE(starter->chained.IsActive());
    // Frame 60 completed the first move and created this one in the callback. It was not stepped
    // in that same pass, so it still stands at zero.
    EXPECT_FLOAT_EQ(starter->chained.Elapsed(), 0.0f);
    Frames(1);
    EXPECT_NEAR(starter->chained.Elapsed(), 1.0f / 60.0f, 1e-5f);
}
