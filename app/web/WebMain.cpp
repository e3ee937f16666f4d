// The web edition's entry: the page (tools/web/index.html) calls main with the flags its
// query parameters spell, once the profile's IndexedDB folder is loaded. Frames then run
// from the browser's animation frames — or, opened with ?drive, only through driver
// commands, on the driver's virtual clock. The page reaches the game through the functions
// exported below (window.loodash.drive, the first-gesture audio start, the back gesture).
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DataDirectory.h"
#include "app/Driver.h"
#include "app/GameBoot.h"
#include "app/GameCommands.h"
#include "app/web/BrowserWindow.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Debug.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/prefs/SyncedPrefsStore.h"
#include "engine/scene/MainThreadQueue.h"
#include "game/services/SoundManager.h"

namespace {
// What the page may ask while the browser runs the frames: queries, never frame steps.
const std::set<std::string> kQueries = {"state", "find", "get",       "objects",
                                        "prefs", "log",  "analytics", "sounds"};

struct WebGame {
    std::optional<CommandLine> cl;
    std::optional<DataDirectory> data;
    BrowserWindow window;
    std::unique_ptr<Driver> driver;
    double lastFrameMs = 0.0;
    bool started = false;
    bool audioStarted = false;
    std::string answer;  // the last driver answer, alive until the next call
};

WebGame& Game() {
    static WebGame game;
    return game;
}

// The page's side (tools/web/index.html). Kept out of the formatter, which would respace it.
// clang-format off
EM_JS(void, TellPageStarted, (), { Module.loodashStarted(); });
EM_JS(int, PageHasStorage, (), { return Module.loodashStorage == "indexeddb" ? 1 : 0; });
EM_JS(void, SyncPageStorage, (), { Module.loodashSync(); });
// clang-format on

// The profile: SQLite on the IndexedDB folder, synced after every write; in memory, said
// once, when the browser keeps no storage for this page.
void UseBrowserProfile(const DataDirectory& data) {
    if (!PageHasStorage()) {
        Debug::LogWarning(
            "PlayerPrefs: this browser keeps no storage for the page; progress "
            "lasts until it closes");
        PlayerPrefs::Use(std::make_unique<MemoryPrefsStore>());
        return;
    }
    PlayerPrefs::Use(std::make_unique<SyncedPrefsStore>(
        std::make_unique<SqlitePrefsStore>(data.path() + "/prefs.sqlite3"), SyncPageStorage));
}

void RunBrowserFrame(void*) {
    WebGame& game = Game();
    const double now = emscripten_get_now();
    const double seconds = game.lastFrameMs > 0.0 ? (now - game.lastFrameMs) / 1000.0 : 0.0;
    game.lastFrameMs = now;
    game.window.RunFrame(seconds);
    if (!game.started) {
        game.started = true;
        TellPageStarted();
    }
}
}  // namespace

extern "C" {
// One JSON command line in, one answer line out (see the driver's documentation).
EMSCRIPTEN_KEEPALIVE const char* loodash_drive(const char* line) {
    WebGame& game = Game();
    Driver::Json answer;
    if (!game.driver) {
        answer = {{"ok", false}, {"error", "the game is not running"}};
    } else if (!game.cl->drive) {
        Driver::Json command = Driver::Json::parse(line, nullptr, false);
        const std::string name = command.is_object() ? command.value("cmd", "") : "";
        answer =
            kQueries.count(name)
                ? game.driver->Handle(command)
                : Driver::Json{{"ok", false},
                               {"error", "'" + name + "' runs frames: open the page with ?drive"}};
    } else {
        answer = game.driver->HandleLine(line);
    }
    game.answer = answer.dump(-1, ' ', false, Driver::Json::error_handler_t::replace);
    return game.answer.c_str();
}

// Browsers allow sound only after a touch, click or key: the page calls this on the first.
// The device opens inside that gesture; the music the silent start-up began plays again on it.
EMSCRIPTEN_KEEPALIVE void loodash_start_audio() {
    WebGame& game = Game();
    if (game.audioStarted || !game.cl || game.cl->drive) return;
    game.audioStarted = true;
    AudioSystem::Init(true);
    MainThreadQueue::Post([] {
        if (SoundManager* sound = SoundManager::instance.get()) sound->ResumeBGMusic();
    });
}

// The browser's back gesture, as the back key: pressed (1) and released (0).
EMSCRIPTEN_KEEPALIVE void loodash_back(int pressed) {
    SDL_Event event{};
    event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&event);
}
}

int main(int argc, char** argv) {
    WebGame& game = Game();
    std::string error;
    game.cl = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!game.cl) {
        std::fprintf(stderr, "loodash: %s\n", error.c_str());
        return 2;
    }
    auto data = DataDirectory::Prepare(game.cl->dataDir, game.cl->automated(), error);
    if (!data) {
        std::fprintf(stderr, "loodash: %s\n", error.c_str());
        return 1;
    }
    game.data.emplace(std::move(*data));
    GameBoot::ConfigureEngine(*game.cl, *game.data);
    if (!game.cl->automated()) UseBrowserProfile(*game.data);
    if (!GameBoot::OpenFirstScene()) {
        std::fprintf(stderr,
                     "loodash: the game's scenes cannot be loaded (see the errors above)\n");
        return 1;
    }
    AudioSystem::Init(false);  // silent until the first gesture
    GameCommands::Register();
    // Whichever comes last owns the input: the driver's script with ?drive, else the window.
    if (game.cl->drive) {
        if (!game.window.Open(*game.cl)) return 1;
        game.driver = std::make_unique<Driver>();
        TellPageStarted();
        return 0;
    }
    game.driver = std::make_unique<Driver>();
    MainThreadQueue::SetDeterministic(false);
    if (!game.window.Open(*game.cl)) return 1;
    emscripten_set_main_loop_arg(RunBrowserFrame, nullptr, 0, 0);
    return 0;
}
