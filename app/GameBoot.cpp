// GameBoot: the engine and game start-up and teardown shared by the executable, the level
// tool and the benchmarks.
#include "app/GameBoot.h"

#include <ctime>
#include <memory>

#include "app/CommandLine.h"
#include "app/DataDirectory.h"
#include "app/RewardToast.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneLoader.h"
#include "engine/base/Application.h"
#include "engine/base/AssetPaths.h"
#include "engine/base/Debug.h"
#include "engine/base/Random.h"
#include "engine/base/Settings.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/TestAdNetwork.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/EngineWorld.h"

// Picks the seed in order: --seed, then 0 for automated runs, then the clock. ConfigureEngine and
// RecordingHeader::FlagsOfThisRun both call this, so a recording states the seed the run really
// used.
unsigned GameBoot::SeedOf(const CommandLine& cl) {
    // Initialised on the first call and kept, since reading the clock again for the recording
    // header could give another number.
    static const unsigned clockSeed = static_cast<unsigned>(std::time(nullptr));
    // Tests whether a seed was given, not its value, so --seed 0 counts as a choice.
    return cl.seed ? *cl.seed : (cl.automated() ? 0u : clockSeed);
}

void GameBoot::ConfigureEngine(const CommandLine& cl, const DataDirectory& data) {
    Application::SetPersistentDataPath(data.path());
    Random::InitState(SeedOf(cl));
    Application::SetOffersQuit(cl.quitDialog);
    Debug::SetLogForced(cl.log);
    Debug::SetEchoToStderr(cl.log);
    // The asset loads first and the command line's overrides follow, so they win. Code that reads
    // Settings has to stay below both.
    Settings::Load(AssetPaths::root() + "/Config/settings.json");
    for (auto& [key, value] : cl.settingOverrides)
        Settings::Override(key, value);
    // Stored as an override so that later readers of "ads.network", the recording header among
    // them, see the network chosen here.
    if (!Settings::Has("ads.network"))
        Settings::Override("ads.network", cl.automated() ? "test" : "none");
    Application::SetIdentifier(Settings::GetString("packageId"));
    Application::SetInternetReachable(!Settings::GetBool("platform.offline"));
    Application::SetPauseHandler(FrameLoop::BroadcastPause);
    ObjectPool::SetInstantiator(
        [](GameObject* original, Transform* parent) { return Instantiate(original, parent); });
    PlayerPrefs::Use(std::make_unique<SqlitePrefsStore>(data.path() + "/prefs.sqlite3"));
    // Looks the test network up on each call and blocks nothing while there is none.
    Input::SetBlocker([] {
        TestAdNetwork* ads = PlatformServices::testAds();
        return ads && ads->blocksInput();
    });
    RenderSystem::SetScreenSize(cl.screenWidth, cl.screenHeight);
    RenderSystem::Install();
    RewardToast::Install();
}

bool GameBoot::OpenFirstScene() {
    // The empty check guards front(), which is undefined on an empty list.
    if (!SceneLoader::Install() || SceneManager::buildScenes().empty()) return false;
    return SceneManager::OpenSceneNow(SceneManager::buildScenes().front());
}

void GameBoot::Shutdown() {
    EngineWorld::Reset();
}
