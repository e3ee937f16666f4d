// The order of one frame, step by step, at the frame times the game meets: 60 fps, 25 fps
// and a stall of half a second, where the fixed steps stop at eight and the rest is dropped.
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MainThreadQueue.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {
std::vector<std::string> steps;

class Doomed : public Behaviour {
    LOODASH_COMPONENT("Doomed")
public:
    void OnDestroy() override { steps.push_back("destroy"); }
};

Routine EveryFrame() {
    for (;;) {
        co_await NextFrame{};
        steps.push_back("routine");
    }
}

Routine EveryEndOfFrame() {
    for (;;) {
        co_await EndOfFrame{};
        steps.push_back("endOfFrame routine");
        co_await NextFrame{};
    }
}

class Recorder : public Behaviour {
    LOODASH_COMPONENT("Recorder")
public:
    void Start() override {
        steps.push_back("Start");
        StartCoroutine(EveryFrame());
        StartCoroutine(EveryEndOfFrame());
    }
    void FixedUpdate() override { steps.push_back("FixedUpdate"); }
    void Update() override {
        steps.push_back("Update");
        MainThreadQueue::Post([] { steps.push_back("main thread"); });
        Object::Destroy(GameObject::Create("Doomed")->AddComponent<Doomed>()->gameObject());
    }
    void LateUpdate() override { steps.push_back("LateUpdate"); }
};

struct FrameCase {
    const char* name;
    std::vector<float> frameTimes;
    std::vector<int> fixedSteps;  // expected per frame
};
void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << c.name;
}

class FrameOrderTest : public SceneTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        steps.clear();
        const std::pair<FrameLoop::Phase, const char*> phases[] = {
            {FrameLoop::Phase::Input, "input"},         {FrameLoop::Phase::Physics, "physics"},
            {FrameLoop::Phase::UIEvents, "ui events"},  {FrameLoop::Phase::Tweens, "tweens"},
            {FrameLoop::Phase::EndOfFrame, "end hook"}, {FrameLoop::Phase::Draw, "draw"}};
        for (auto [phase, name] : phases)
            hooks.push_back(FrameLoop::AddHook(phase, [name] { steps.push_back(name); }));
    }
    void TearDown() override {
        for (int id : hooks)
            FrameLoop::RemoveHook(id);
        SceneTest::TearDown();
    }

    // What frame `index` must record with `fixed` fixed steps.
    static std::vector<std::string> Expected(size_t index, int fixed) {
        std::vector<std::string> frame = {"input"};
        if (index == 0) frame.push_back("Start");
        for (int i = 0; i < fixed; ++i) {
            frame.push_back("FixedUpdate");
            frame.push_back("physics");
        }
        frame.insert(frame.end(), {"ui events", "Update"});
        if (index > 0) frame.push_back("routine");  // it began waiting in frame 0's Start
        frame.insert(frame.end(), {"main thread", "tweens", "LateUpdate", "endOfFrame routine",
                                   "end hook", "destroy", "draw"});
        return frame;
    }

    std::vector<int> hooks;
};

TEST_P(FrameOrderTest, EveryStepRunsInItsPlaceWithTheFixedStepsTheTimeAllows) {
    const FrameCase& c = GetParam();
    GameObject::Create("Recorder")->AddComponent<Recorder>();
    for (size_t i = 0; i < c.frameTimes.size(); ++i) {
        steps.clear();
        FrameLoop::RunFrame(c.frameTimes[i]);
        EXPECT_EQ(steps, Expected(i, c.fixedSteps[i])) << "frame " << i;
    }
}

// Fixed steps are 0.02 s. At 60 fps the first frame has too little time for one and the
// remainder carries over; after a stall the ninth and later steps are dropped, not owed.
INSTANTIATE_TEST_SUITE_P(
    FrameTimes, FrameOrderTest,
    ::testing::Values(FrameCase{"Sixty",
                                {1 / 60.0f, 1 / 60.0f, 1 / 60.0f, 1 / 60.0f, 1 / 60.0f, 1 / 60.0f},
                                {0, 1, 1, 1, 1, 1}},
                      FrameCase{"TwentyFive", {0.04f, 0.04f, 0.04f}, {2, 2, 2}},
                      FrameCase{"Stall", {0.5f, 0.5f, 1 / 60.0f, 1 / 60.0f}, {8, 8, 0, 1}}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });
}  // namespace
