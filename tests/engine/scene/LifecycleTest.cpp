// Callback order on creation and in frames, deferred destruction and weak handles.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {
// Records scene callbacks as text and compares the sequence with the expected one. Recorder
// appends "id.Callback" to this shared list, Spawner creates a Recorder in the middle of an
// update, and Thrower fails in its update. The tests build objects, step the loop with Frames and
// read the list, which the fixture empties before each test because it outlives them.
std::vector<std::string> calls;

class Recorder : public Behaviour {
    LOODASH_COMPONENT("Recorder")
public:
    // Has to be set before AddComponent, which calls Awake at once on an active object; Spawner
    // does so to get "late.Awake".
    std::string id = "r";
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

class Spawner : public Behaviour {
    LOODASH_COMPONENT("Spawner")
public:
    bool spawned = false;
    void Update() override {
        // One child is enough; without the flag each frame would add another Recorder.
        if (spawned) return;
        spawned = true;
        auto r = std::make_unique<Recorder>();
        r->id = "late";
        GameObject::Create("child")->AddComponent(std::move(r));
    }
};

class Thrower : public Behaviour {
    LOODASH_COMPONENT("Thrower")
public:
    void Update() override { throw std::runtime_error("boom"); }
};
}  // namespace

class LifecycleTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        calls.clear();
    }
};

TEST_F(LifecycleTest, AwakeAndOnEnableAtOnceStartBeforeFirstUpdate) {
    GameObject::Create("a")->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                               "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    Frames(1);
    // Entries 0 and 1 came from the spawning frame, so 2 and 3 are the first of the second frame.
    EXPECT_EQ(calls[2], "late.Start");
    EXPECT_EQ(calls[3], "late.Update");
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenActivated) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    // Even Awake is held back while the object is inactive, not just OnEnable.
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    go->SetActive(false);
    EXPECT_EQ(calls.back(), "r.OnDisable");
}

TEST_F(LifecycleTest, ChildFollowsParentActivation) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched; only the combined state with its parent turns false.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(calls.back(), "r.OnDisable");
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefReadsNullAfterwards) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    Ref<GameObject> handle = go;
    Ref<Recorder> comp = r;
    // Gets Start out of the way, so that the list below holds only what happens after Destroy.
    Frames(1);
    calls.clear();
    Object::Destroy(go);
    EXPECT_TRUE(handle);  // still there until the end of the update phase
    Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(comp);
    // The object still receives Update and LateUpdate in the frame that removes it, and OnDisable
    // comes before OnDestroy.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsGameTime) {
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> handle = go;
    Object::Destroy(go, 0.5f);
    // 29 frames of 1/60 s make 0.483 s, just short of the delay; two more make 0.517 s. Frame 30
    // is not checked, as it falls on the limit where rounding would decide.
    Frames(29);
    EXPECT_TRUE(handle);
    Frames(2);
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
    GameObject::Create("bad")->AddComponent<Thrower>();
    GameObject::Create("good")->AddComponent<Recorder>();
    // Leaves the exception as the first error, which the index below relies on.
    Debug::Clear();
    Frames(1);
    ASSERT_FALSE(Debug::errors().empty());
    EXPECT_NE(Debug::errors()[0].find("Thrower on 'bad'"), std::string::npos);
    // "bad" was created first, yet "good" still gets its update in the same frame.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "r.Update"), calls.end());
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdate) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    r->SetEnabled(false);
    Frames(1);
    // Disabled before its first frame, it never reaches Start either.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable"}));
}
