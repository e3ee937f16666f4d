// loodash: the game's executable. Parses the flags, prepares the data folder, the
// settings and the engine, then runs the game headless or in a window.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DataDirectory.h"
#include "app/Driver.h"
#include "app/GameCommands.h"
#include "app/WindowRunner.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Application.h"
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

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;

bool DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

void ConfigureEngine(const CommandLine& cl, const DataDirectory& data) {
    Application::SetPersistentDataPath(data.path());
    Random::InitState(cl.seed ? *cl.seed
                              : (cl.automated() ? 0u : static_cast<unsigned>(std::time(nullptr))));
    Debug::SetLogForced(cl.log);
    Debug::SetEchoToStderr(cl.log);
    Settings::Load(AssetPaths::root() + "/Config/settings.json");
    for (auto& [key, value] : cl.settingOverrides)
        Settings::Override(key, value);
    Application::SetIdentifier(Settings::GetString("packageId"));
    Application::SetInternetReachable(!Settings::GetBool("platform.offline"));
    Application::SetPauseHandler(FrameLoop::BroadcastPause);
    ObjectPool::SetInstantiator(
        [](GameObject* original, Transform* parent) { return Instantiate(original, parent); });
    PlayerPrefs::Use(std::make_unique<SqlitePrefsStore>(data.path() + "/prefs.sqlite3"));
    Input::SetBlocker([] {
        TestAdNetwork* ads = PlatformServices::testAds();
        return ads && ads->blocksInput();
    });
    RenderSystem::SetScreenSize(cl.screenWidth, cl.screenHeight);
    RenderSystem::Install();
}

int RunDriver(const CommandLine& cl) {
    GameCommands::Register();
    Driver driver;
    if (!cl.replayFile) return driver.Run(std::cin, std::cout, false);
    std::ifstream script(*cl.replayFile);
    if (!script) {
        std::fprintf(stderr, "loodash: replay file '%s' cannot be read\n", cl.replayFile->c_str());
        return 1;
    }
    return driver.Run(script, std::cout, true);
}

// The first scene of the build list opens before the first frame, as on a device.
bool OpenFirstScene() {
    if (!SceneLoader::Install() || SceneManager::buildScenes().empty()) return false;
    return SceneManager::OpenSceneNow(SceneManager::buildScenes().front());
}

int RunHeadless(const CommandLine& cl) {
    for (int frame = 0; !Application::quitRequested() && (!cl.frames || frame < *cl.frames);
         ++frame)
        FrameLoop::RunFrame(kFrameSeconds);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto cl = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!cl) {
        std::fprintf(stderr, "loodash: %s\n", error.c_str());
        return 2;
    }
    if (cl->help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (cl->version) {
        std::printf("loodash %s\n", Application::version().c_str());
        return 0;
    }
    if (!cl->headless && !DisplayAvailable()) {
        std::fprintf(stderr,
                     "loodash: no display is available; run 'loodash --headless' to play without a "
                     "window (or start an X server such as Xvfb)\n");
        return 1;
    }
    auto data = DataDirectory::Prepare(cl->dataDir, cl->automated(), error);
    if (!data) {
        std::fprintf(stderr, "loodash: %s\n", error.c_str());
        return 1;
    }
    ConfigureEngine(*cl, *data);
    if (!OpenFirstScene()) {
        std::fprintf(stderr,
                     "loodash: the game's scenes cannot be loaded (see the errors above)\n");
        return 1;
    }
    AudioSystem::Init(!cl->headless);
    int status = cl->automated() ? RunDriver(*cl)
                 : cl->headless  ? RunHeadless(*cl)
                                 : WindowRunner::Run(*cl);
    FrameLoop::Reset();
    PlatformServices::Reset();  // services unhook from the frame loop before statics go
    RenderSystem::Reset();      // the window goes before SDL does
    AudioSystem::Shutdown();
    return status;
}
