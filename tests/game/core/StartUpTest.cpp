// The shipped scenes end to end: the splash, the held-back load of the game scene behind the
// filling bar, the first-launch marker, the game scene's wiring, and the driver's `state`
// and `load` answers. Runs on links to the real content, so tests can add level assets.
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Application.h"
#include "engine/base/Settings.h"
#include "engine/base/Time.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/core/CameraResize.h"
#include "game/core/FadeMenu.h"
#include "game/core/GameDriverCommands.h"
#include "game/core/GameManager.h"
#include "game/menukit/AnimatedButton.h"
#include "game/menukit/UIManager.h"
#include "game/services/SoundManager.h"
#include "tests/game/core/CoreFixture.h"

// Plays the real start-up on the game clock and checks what is visible at set times: the splash
// until six seconds, the filling bar until about eight, then the game scene. The set-up mirrors
// the shipped content into the scratch root, loads the settings, installs the scene list and opens
// the loading scene, all before the first frame. Tests then advance the clock and look at scene
// objects, stored preferences, recorded analytics and the driver's answers. Level assets of a
// test's own are written before the clock runs, since level content is read while the bar fills.
class StartUpTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        namespace fs = std::filesystem;
        // Folders are real and their entries links, so that a test's own asset replaces a link
        // in the scratch folder and never writes through it into the shipped content.
        for (const auto& entry : fs::directory_iterator(savedRoot)) {
            // Only the first level of folders is real. A folder inside one of them is a single
            // link, so a file written below it would land in the shipped content.
            fs::path mirror = root / entry.path().filename();
            if (!entry.is_directory()) {
                fs::create_symlink(entry.path(), mirror);
                continue;
            }
            fs::create_directory(mirror);
            for (const auto& inner : fs::directory_iterator(entry.path()))
                fs::create_symlink(inner.path(), mirror / inner.path().filename());
        }
        Settings::Load(savedRoot + "/Config/settings.json");
        AudioSystem::backend();  // silent, recording what starts
        RegisterLevelStandIns();
        ASSERT_TRUE(SceneLoader::Install());
        ASSERT_TRUE(SceneManager::OpenSceneNow("Loading"));
    }
    // Takes a point on the game clock, not a duration: after RunUntil(7.0f), RunUntil(7.98f) plays
    // 0.98 seconds more. A time already reached returns at once, and the last frame may overshoot
    // slightly.
    static void RunUntil(float seconds) {
        while (Time::time() < seconds)
            Frames(1);
    }
    // Matches any part of the clip name and looks at everything started so far, so a sound from
    // earlier in the test counts too.
    static bool Started(const std::string& clipName) {
        for (const auto& sound : AudioSystem::nullBackend()->started())
            if (sound.clip.find(clipName) != std::string::npos) return true;
        return false;
    }
    static std::string ActiveScene() { return SceneManager::GetActiveScene()->name(); }
    static bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }
};

// The fixture's TearDown switches the debug log on again, so this change does not carry over into
// the next test.
TEST_F(StartUpTest, TheFirstFrameLoadsTheProfileAndSwitchesTheDebugLogOff) {
    Frames(1);
    EXPECT_FALSE(Debug::logEnabled());
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(UserConfig::Instance().BestLevel(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirstPlay"), 1);
}

TEST_F(StartUpTest, TheSplashShowsForSixSecondsThenTheLoadingBar) {
    // The checks stand 0.05 seconds on either side of the change at six seconds, so they do not
    // depend on the exact frame in which it happens.
    RunUntil(5.95f);
    EXPECT_TRUE(Shown("VFX"));
    EXPECT_FALSE(Shown("Loading"));
    RunUntil(6.05f);
    EXPECT_FALSE(Shown("VFX"));
    EXPECT_TRUE(Shown("Loading"));
}

TEST_F(StartUpTest, TheFirstLaunchReportsTheLevelAndVersionOnce) {
    const auto& properties = PlatformServices::analytics().properties();
    // Neither the marker nor the property may exist during the splash; both appear with the
    // loading bar.
    RunUntil(5.95f);
    EXPECT_FALSE(PlayerPrefs::HasKey("IsFirstOpen"));
    EXPECT_EQ(properties.count("level_reach"), 0u);
    RunUntil(6.05f);
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirstOpen"), 1);
    ASSERT_EQ(properties.count("level_reach"), 1u);
    // The reported level is the text 0, although a new profile already has 1 as its best level.
    EXPECT_EQ(properties.at("level_reach"), "0");
    EXPECT_EQ(properties.at("app_version"), Application::version());
}

TEST_F(StartUpTest, TheGameSceneNeverShowsBeforeTheBarHasFilled) {
    RunUntil(7.0f);
    // The bar fills from about six to eight seconds, so at seven it is near one half; the wide
    // bounds leave room for the exact course of the fill.
    float fill = GameObject::Find("Fill")->GetComponent<Image>()->fillAmount();
    EXPECT_GT(fill, 0.4f);
    EXPECT_LT(fill, 0.7f);
    RunUntil(7.98f);
    EXPECT_EQ(ActiveScene(), "Loading");
    EXPECT_FALSE(GameDriverCommands::Ready());
    RunUntil(8.2f);
    EXPECT_EQ(ActiveScene(), "Game");
    EXPECT_TRUE(GameDriverCommands::Ready());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(Debug::errors().empty()) << Debug::errors().front();
}

TEST_F(StartUpTest, ALaterLaunchDoesNotReportTheFirstOpenAgain) {
    // Set before the first frame, so the marker is already there when the loading bar appears and
    // the report would be made.
    PlayerPrefs::SetInt("IsFirstOpen", 1);
    RunUntil(6.1f);
    EXPECT_EQ(PlatformServices::analytics().properties().count("level_reach"), 0u);
}

TEST_F(StartUpTest, TheGameSceneCarriesItsManagersAndTheirSettings) {
    RunUntil(8.2f);
    // Current is used for the managers because Instance would create a missing one and hide that
    // the scene lacks it.
    GameManager* game = GameManager::Current();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->skinCatalog);
    ASSERT_EQ(game->skinCatalog->dataItems.size(), 2u);
    EXPECT_FALSE(game->skinCatalog->SkinsOf(eTypeCharacter::Male).empty());
    EXPECT_FALSE(game->skinCatalog->SkinsOf(eTypeCharacter::Female).empty());
    // Config/layers: Toilet 9, Wall 10, Character 14, BlockLine 15.
    EXPECT_EQ(game->layerCharacter.value(), 1 << 14);
    EXPECT_EQ(game->layerToilet.value(), 1 << 9);
    // The shifts bind tighter than the or, so the mask is 32768 + 1024 = 33792: block lines and
    // walls together.
    EXPECT_EQ(game->layerBlockLine.value(), 1 << 15 | 1 << 10);
    ASSERT_TRUE(game->ropeConsoleController);
    EXPECT_FALSE(game->ropeConsoleController->activeSelf());
    EXPECT_NE(UIManager::Current(), nullptr);
    EXPECT_NE(CameraResize::Current(), nullptr);
    ASSERT_NE(FadeMenu::Current(), nullptr);
    EXPECT_FALSE(FadeMenu::Current()->IsFading());
    ASSERT_TRUE(SoundManager::instance);
    const std::string& track = SoundManager::instance->bgMusicName;
    EXPECT_TRUE(track == "Music1" || track == "Music2") << track;
    EXPECT_TRUE(Debug::errors().empty()) << Debug::errors().front();
}

namespace {
// The prefabs a level file names, at any depth of its tree.
void CollectPrefabs(const nlohmann::json& node, std::set<std::string>& out) {
    // A prefab entry counts only if it is a string. The set keeps one copy of a name used by
    // several levels.
    if (node.is_object())
        if (auto it = node.find("prefab"); it != node.end() && it->is_string())
            out.insert(it->get<std::string>());
    // Iterating an object visits its values, so prefabs nested in children are found as well.
    // Strings and numbers end the recursion.
    if (node.is_structured())
        for (const auto& inner : node)
            CollectPrefabs(inner, out);
}
}  // namespace

TEST_F(StartUpTest, EveryPieceAShippedLevelSpawnsIsReadWhileTheBarFills) {
    std::set<std::string> pieces;
    // Reads the level files from the mirror. Prefabs that a piece itself refers to are not
    // collected, as only the level files are parsed.
    for (const char* folder : {"Level", "RopeRescue"})
        for (const auto& entry : std::filesystem::directory_iterator(root / folder))
            if (entry.path().extension() == ".json")
                CollectPrefabs(nlohmann::json::parse(std::ifstream(entry.path())), pieces);
    // With no names collected the loop below would pass without checking anything.
    ASSERT_FALSE(pieces.empty());
    RunUntil(8.2f);
    for (const std::string& piece : pieces)
        EXPECT_TRUE(Resources::IsLoaded(piece)) << piece;
}

TEST_F(StartUpTest, AButtonPlaysItsSoundBeforeItsListenersRun) {
    RunUntil(8.2f);
    auto* button = GameObject::Create("Try", GameObject::Find("parentUI1")->transform())
                       ->AddComponent<AnimatedButton>();
    bool soundFirst = false;
    // The listener looks for the sound at the moment it runs, so a sound started after the
    // listeners would leave the flag false.
    button->onClick().AddListener([&soundFirst] { soundFirst = Started("Button"); });
    button->OnPointerClick(PointerEventData{});
    EXPECT_TRUE(soundFirst);
}

TEST_F(StartUpTest, StateDescribesTheLoadingSceneAndANewProfile) {
    Frames(1);
    nlohmann::json state = GameDriverCommands::State();
    EXPECT_EQ(state["ok"], true);
    EXPECT_EQ(state["scene"], "Loading");
    EXPECT_EQ(state["ready"], false);
    EXPECT_EQ(state["frame"], 1);
    // There is no game manager in the loading scene, so this is the mode reported without one.
    EXPECT_EQ(state["mode"], "DrawPee");
    EXPECT_TRUE(state["level"].is_null());
    EXPECT_EQ(state["profile"]["curLevel"], 1);
    EXPECT_EQ(state["profile"]["skinMaleOwner"], nlohmann::json::array({0, 0}));
    // Fixes the number of profile fields in the answer; adding or removing one means changing this
    // count.
    EXPECT_EQ(state["profile"].size(), 23u);
    EXPECT_EQ(GameManager::Current(), nullptr);  // reading the state creates nothing
}

TEST_F(StartUpTest, LoadRefusesUntilTheGameSceneIsReady) {
    Frames(1);
    EXPECT_EQ(GameDriverCommands::Load("DrawPee", 1)["error"], "the game scene is not ready");
    RunUntil(8.2f);
    // A running fade also counts as not ready, so this second refusal comes although the game
    // scene is open.
    FadeMenu::Current()->Fade([] {});
    EXPECT_EQ(GameDriverCommands::Load("DrawPee", 1)["ok"], false);
}

TEST_F(StartUpTest, LoadLoadsALevelAssetOfEitherModeAndStateShowsIt) {
    Write("Level/Level2", R"({"components": [{"type": "LevelController"}]})");
    Write("RopeRescue/Level4", R"({"components": [{"type": "RopeRescue.LevelController"}]})");
    RunUntil(8.2f);
    nlohmann::json answer = GameDriverCommands::Load("DrawPee", 2);
    EXPECT_EQ(answer["ok"], true) << answer.dump();
    // A reference to the live list, so its size grows with later loads; the count kept further
    // down is a copy taken before the rope load.
    const auto& events = PlatformServices::analytics().events();
    ASSERT_GE(events.size(), 2u);
    // Read from the end, because start-up may have logged events of its own. The size check above
    // keeps size() - 2 from wrapping below zero. The second event carries the level padded to
    // three digits: 2 becomes 002.
    EXPECT_EQ(events[events.size() - 2].name, "level_start");
    EXPECT_EQ(events.back().name, "level_start_002");
    nlohmann::json state = GameDriverCommands::State();
    EXPECT_EQ(state["level"], "Level/Level2");
    EXPECT_EQ(state["profile"]["curLevel"], 2);
    EXPECT_EQ(state["profile"]["bestLevel"], 2);
    EXPECT_EQ(state["menus"].size(), 11u);
    EXPECT_EQ(state["menus"]["IngameMenu"], true);  // the play path shows the in-game bar

    size_t logged = events.size();
    EXPECT_EQ(GameDriverCommands::Load("RopeRescue", 4)["ok"], true);
    EXPECT_EQ(events.size(), logged);  // the rope mode logs no level start
    state = GameDriverCommands::State();
    EXPECT_EQ(state["mode"], "RopeRescue");
    EXPECT_EQ(state["level"], "RopeRescue/Level4");
    EXPECT_EQ(state["profile"]["curLevelRopeRescue"], 4);
}

TEST_F(StartUpTest, LoadRefusesAnUnknownModeOrAMissingLevelAndChangesNothing) {
    // The scene must be ready first, or both calls would be refused for that reason instead of for
    // their arguments.
    RunUntil(8.2f);
    EXPECT_EQ(GameDriverCommands::Load("Sideways", 1)["ok"], false);
    nlohmann::json answer = GameDriverCommands::Load("DrawPee", 99);
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer["error"].get<std::string>().find("Level/Level99"), std::string::npos);
    // The refusal comes before the profile is written, so the current level is still 1 and not 99.
    EXPECT_EQ(UserConfig::Instance().CurLevel(), 1);
    EXPECT_TRUE(GameDriverCommands::State()["level"].is_null());
}
