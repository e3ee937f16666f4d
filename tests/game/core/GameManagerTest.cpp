// Level loading in both modes, the rating prompt at the end of a five-win cycle, pooled asset
// instances and the one-instance rule of the scene singletons.
#include "game/core/GameManager.h"

#include "engine/base/Time.h"
#include "game/menukit/UIManager.h"
#include "tests/game/core/CoreFixture.h"

namespace {
// Loads tiny level prefabs through the manager and compares its level pointers, its flags and the
// roots of the active scene. The count here goes by component type name, so an old level left
// behind shows up as an extra root. Destroyed objects are looked for after a frame has run, not
// straight after the call. Further tests cover pooled instances, the rating prompt, which needs a
// UI manager on top of the same set-up, and how the manager behaves as a singleton.
int CountRootsWith(const char* typeName) {
    int count = 0;
    for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects())
        for (auto& c : root->components())
            if (std::string(c->typeName()) == typeName) ++count;
    return count;
}

}  // namespace

class GameManagerTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The level prefabs below name these component types, so the types must be registered
        // before a level is instantiated.
        RegisterLevelStandIns();
        // The Rope child starts inactive, so an active one later shows that a load switched it on.
        Write("Managers", R"({"name": "GameManager",
            "components": [{"type": "GameManager", "fields": {"ropeConsoleController": "Rope"}}],
            "children": [{"name": "Rope", "active": false}]})");
        Write("Level/Level3", R"({"components": [{"type": "LevelController"}]})");
        Write("Level/Level4", R"({"components": [{"type": "LevelController"}]})");
        Write("RopeRescue/Level2", R"({"components": [{"type": "RopeRescue.LevelController"}]})");
        manager = Spawn("Managers")->GetComponent<GameManager>();
        rope = manager->ropeConsoleController.get();
        UserConfig::Instance().Init();
    }

    // LoadLevel takes no arguments: it reads the mode from the manager and the number from the
    // profile, so both must be set before the call.
    void LoadDraw(int level) {
        manager->mode = Mode::DrawPee;
        UserConfig::Instance().SetCurLevel(level);
        manager->LoadLevel();
    }
    // The rope mode has its own level number in the profile, so setting the draw number here would
    // have no effect on the load.
    void LoadRope(int level) {
        manager->mode = Mode::RopeRescue;
        UserConfig::Instance().SetCurLevelRopeRescue(level);
        manager->LoadLevel();
    }

    GameManager* manager = nullptr;
    GameObject* rope = nullptr;
};

// The number is not padded: level 3 gives Level3, not Level003.
TEST_F(GameManagerTest, LevelPathsUseThePlainLevelNumber) {
    EXPECT_EQ(GameManager::LevelPath(Mode::DrawPee, 12), "Level/Level12");
    EXPECT_EQ(GameManager::LevelPath(Mode::RopeRescue, 3), "RopeRescue/Level3");
}

TEST_F(GameManagerTest, ADrawLoadRecordsTheRootAndTheStartTime) {
    // Ten frames move the clock away from zero, so a start time left at zero would be noticed. The
    // flags and the gold count below likewise start at values the load has to change.
    Frames(10);
    manager->canControl = false;
    manager->canControlUI = false;
    manager->toiletGold = 2;
    LoadDraw(3);
    ASSERT_TRUE(manager->currentLevel);
    EXPECT_STREQ(manager->currentLevel->typeName(), "LevelController");
    EXPECT_FALSE(manager->currentRopeLevel);
    EXPECT_EQ(manager->LoadedLevelPath(), "Level/Level3");
    EXPECT_FLOAT_EQ(manager->timeStart, Time::time());
    EXPECT_TRUE(manager->canControl);
    EXPECT_TRUE(manager->canControlUI);
    EXPECT_EQ(manager->toiletGold, 0);
    EXPECT_EQ(manager->currentLevel->transform()->position(), Vector3::zero());
    EXPECT_FALSE(rope->activeSelf());
}

TEST_F(GameManagerTest, LoadingWhileALevelIsLoadedDestroysTheOldOneFirst) {
    LoadDraw(3);
    LoadDraw(4);
    Frames(1);
    EXPECT_EQ(CountRootsWith("LevelController"), 1);
    EXPECT_EQ(manager->LoadedLevelPath(), "Level/Level4");
}

TEST_F(GameManagerTest, ARopeLoadSwitchesTheRopeInputOnAndRecordsNoStartTime) {
    LoadDraw(3);
    // The clock never reads -1, so finding it unchanged after the rope load proves that the load
    // wrote no start time.
    manager->timeStart = -1.0f;
    LoadRope(2);
    Frames(1);
    ASSERT_TRUE(manager->currentRopeLevel);
    EXPECT_FALSE(manager->currentLevel);
    EXPECT_EQ(CountRootsWith("LevelController"), 0);
    EXPECT_TRUE(rope->activeSelf());
    EXPECT_FLOAT_EQ(manager->timeStart, -1.0f);
    EXPECT_EQ(manager->LoadedLevelPath(), "RopeRescue/Level2");

    // The way back must undo both effects of the rope load: its level root goes and the rope input
    // is switched off.
    LoadDraw(3);
    Frames(1);
    EXPECT_FALSE(manager->currentRopeLevel);
    EXPECT_EQ(CountRootsWith("RopeRescue.LevelController"), 0);
    EXPECT_FALSE(rope->activeSelf());
}

// No asset exists for level 9. The loaded level 3 is still removed, the path becomes empty, and
// control is handed back even though nothing took its place.
TEST_F(GameManagerTest, AMissingLevelAssetLoadsNothingButStillSetsTheFlags) {
    LoadDraw(3);
    manager->canControl = false;
    LoadDraw(9);
    Frames(1);
    EXPECT_FALSE(manager->currentLevel);
    EXPECT_EQ(manager->LoadedLevelPath(), "");
    EXPECT_EQ(CountRootsWith("LevelController"), 0);
    EXPECT_TRUE(manager->canControl);
    EXPECT_TRUE(AnyErrorMentions("Level/Level9"));
}

TEST_F(GameManagerTest, ALevelAssetWithoutItsControllerIsReportedAndRemoved) {
    // This asset can be instantiated but carries no controller, so the new object has to be
    // removed again or it would stay in the scene as a stray root.
    Write("Level/Level5", R"({"name": "Broken"})");
    LoadDraw(5);
    Frames(1);
    EXPECT_FALSE(manager->currentLevel);
    EXPECT_EQ(GameObject::Find("Broken"), nullptr);
    EXPECT_TRUE(AnyErrorMentions("Level/Level5"));
}

TEST_F(GameManagerTest, RecycleWithNothingLoadedLeavesTheRopeInputAlone) {
    // Switched on by hand, because an input that was already off could not show whether the call
    // touched it.
    rope->SetActive(true);
    manager->RecycleLevel();
    EXPECT_TRUE(rope->activeSelf());
}

TEST_F(GameManagerTest, InstantiateAssetPlacesAPoolInstanceAtTheOrigin) {
    // Authored away from the origin, so a zero position can only come from the placement.
    Write("VFX/Spark", R"({"name": "Spark", "transform": {"position": [3, 4, 0]}})");
    GameObject* spark = manager->InstantiateAsset("VFX/Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->transform()->position(), Vector3::zero());
    EXPECT_EQ(spark->transform()->parent(), nullptr);
    EXPECT_TRUE(spark->activeInHierarchy());

    // Cleared first so that the count of two stands for one error per failed call: the empty name
    // and the missing asset.
    Debug::Clear();
    EXPECT_EQ(manager->InstantiateAsset(""), nullptr);
    EXPECT_EQ(manager->InstantiateAsset("VFX/Nothing"), nullptr);
    EXPECT_EQ(Debug::errors().size(), 2u);
}

class RatingPromptTest : public GameManagerTest {
protected:
    void SetUp() override {
        GameManagerTest::SetUp();
        // The prompt is built under the second layer, so this small UI needs parentUI2 and no
        // other layer.
        Write("UI/RateMenu", R"({"rect": {}, "components": [{"type": "UIMenu"}]})");
        Write("TestUI", R"({"name": "Canvas", "rect": {},
            "components": [{"type": "UIManager", "fields": {"parentUI2": "Top"}}],
            "children": [{"name": "Top", "rect": {}}]})");
        Spawn("TestUI");
    }
};

TEST_F(RatingPromptTest, ShowsWhenTheWinCounterStandsAtAPositiveMultipleOfFive) {
    struct Case {
        int amountPlay;
        bool shown;
    };
    // Zero also divides by five without a remainder, so it is the case that requires the counter
    // to be positive. 3 leaves a remainder of 3 and shows nothing; 5 and 10 leave none and show
    // the prompt.
    for (Case c : {Case{0, false}, Case{3, false}, Case{5, true}, Case{10, true}}) {
        // The prompt of the case for 5 would otherwise still be there and make the case for 10
        // pass by itself.
        if (UIManager::Instance()->rateMenu) Object::Destroy(UIManager::Instance()->rateMenu.get());
        Frames(1);
        UserConfig::Instance().SetAmountPlay(c.amountPlay);
        LoadDraw(3);
        EXPECT_EQ(bool(UIManager::Instance()->rateMenu), c.shown) << "amountPlay " << c.amountPlay;
    }
}

TEST_F(GameManagerTest, ASecondManagerDestroysItsOwnObject) {
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<GameManager>();
    Frames(1);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
    EXPECT_EQ(GameManager::Instance(), manager);
}

// Current only looks and may return null, while Instance creates the missing manager. One created
// this way has no prefab behind it, so references such as the skin catalog are empty.
TEST_F(GameManagerTest, AMissingSingletonIsCreatedEmptyOnFirstAccess) {
    Object::Destroy(manager->gameObject());
    Frames(1);
    EXPECT_EQ(GameManager::Current(), nullptr);
    GameManager* created = GameManager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->name(), "GameManager");
    EXPECT_FALSE(created->skinCatalog);
    EXPECT_EQ(GameManager::Instance(), created);
}

TEST_F(GameManagerTest, TheRegisteredManagerSurvivesASceneChange) {
    Write("Scenes/BuildSettings", R"({"scenes": ["One", "Two"]})");
    Write("Scenes/One", R"({"roots": [{"prefab": "Managers"}]})");
    Write("Scenes/Two", R"({"roots": []})");
    ASSERT_TRUE(SceneLoader::Install());
    ASSERT_TRUE(SceneManager::OpenSceneNow("One"));
    GameManager* kept = GameManager::Instance();
    Frames(1);
    SceneManager::LoadScene("Two");
    // LoadScene does not switch at once as OpenSceneNow does, so frames must run before the new
    // scene is checked.
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
    // Scene Two has no roots of its own, so this manager was carried over. Current is used because
    // Instance would create a replacement for a lost one.
    EXPECT_EQ(GameManager::Current(), kept);
}
