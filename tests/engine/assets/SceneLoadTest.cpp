// Scenes from assets: replacement, kept objects and background loading with held activation.
#include "engine/assets/SceneLoader.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/assets/AssetFixture.h"

namespace {
// Moves its object to the kept scene while it wakes, as the start-up services do.
class KeepSelf : public Behaviour {
    LOODASH_COMPONENT("TestKeepSelf")
public:
    // Runs while the loaded scene is still waking its roots, so that scene loses a root in the
    // middle of the pass. The last test depends on this timing.
    void Awake() override { Object::DontDestroyOnLoad(gameObject()); }
};
LOODASH_REGISTER_COMPONENT(KeepSelf);
}  // namespace

class SceneLoadTest : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        // The order here gives the build index: LoadSceneAsync(1) in the tests means "Second". The
        // settings must be written before Install and OpenSceneNow run.
        Write("Scenes/BuildSettings", R"({"scenes": ["First", "Second"]})");
        Write("Scenes/First", R"({"roots": [{"name": "A"}, {"name": "Kept"}]})");
        Write("Scenes/Second", R"({"roots": [{"name": "B"}]})");
        ASSERT_TRUE(SceneLoader::Install());
        ASSERT_TRUE(SceneManager::OpenSceneNow("First"));
    }
};

TEST_F(SceneLoadTest, BackgroundLoadHoldsActivationAtNinetyPercent) {
    // Moved out of "First" before the load begins; otherwise "Kept" would go away with "A" when
    // the scene is replaced.
    Object::DontDestroyOnLoad(GameObject::Find("Kept"));
    auto op = SceneManager::LoadSceneAsync(1);
    op->allowSceneActivation = false;
    Frames(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(GameObject::Find("A"), nullptr);
    EXPECT_EQ(GameObject::Find("B"), nullptr);  // built but asleep
    op->allowSceneActivation = true;
    // The held load has already built its objects, so one frame is enough to wake "B", drop "A"
    // and finish the operation.
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_NE(GameObject::Find("B"), nullptr);
    EXPECT_NE(GameObject::Find("Kept"), nullptr);
}

TEST_F(SceneLoadTest, BrokenSceneIsReportedAndTheOpenSceneStays) {
    // Replaces the valid scene that SetUp wrote, after Install has run. The component type is not
    // registered, so building the scene fails.
    Write("Scenes/Second", R"({"roots": [{"components": [{"type": "Missing"}]}]})");
    auto op = SceneManager::LoadSceneAsync(1);
    Frames(3);
    // A failed load does not count as done, so code that waits for isDone alone would still be
    // waiting; the logged error is the sign of failure.
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(GameObject::Find("A"), nullptr);
    EXPECT_FALSE(Debug::errors().empty());
}

TEST_F(SceneLoadTest, ARootThatKeepsItselfWhileWakingDoesNotHideTheNextRoot) {
    // The order of the roots matters. When "Service" leaves slot 0, "Splash" moves from slot 1 to
    // slot 0, and a walk by index that goes on to slot 1 would miss it.
    Write("Scenes/Second",
          R"({"roots": [{"name": "Service", "components": [{"type": "TestKeepSelf"}]},
                                         {"name": "Splash"}]})");
    auto op = SceneManager::LoadSceneAsync(1);
    Frames(2);
    ASSERT_TRUE(op->isDone());
    // Find passes over objects that are still asleep, as the held load above shows, so finding
    // "Splash" proves that it was woken.
    ASSERT_NE(GameObject::Find("Splash"), nullptr);
    EXPECT_TRUE(GameObject::Find("Service")->activeInHierarchy());
}
