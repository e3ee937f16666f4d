// GameDriverCommands: reads the game's state without creating anything; `load` refuses
// before touching anything when it cannot load.
#include "game/core/GameDriverCommands.h"

#include "engine/assets/FieldJson.h"
#include "engine/assets/Resources.h"
#include "engine/base/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/core/FadeMenu.h"
#include "game/core/GameManager.h"
#include "game/core/UserConfig.h"
#include "game/menukit/UIManager.h"

using nlohmann::json;

namespace {
constexpr const char* kGameScene = "Game";

json Fail(const std::string& error) {
    return {{"ok", false}, {"error", error}};
}

json Menus() {
    json menus = json::object();
    UIManager* ui = UIManager::Current();
    if (ui)
        for (auto& [typeName, shown] : ui->MenuStates())
            menus[typeName] = shown;
    return menus;
}

json Profile() {
    return FieldJson::WriteObject([](FieldVisitor& v) { UserConfig::Instance().Visit(v); }, true,
                                  [](Object*) { return json(nullptr); });
}

std::optional<Mode> ModeNamed(const std::string& name) {
    for (int i = 0; i < EnumNames<Mode>::count; ++i)
        if (name == EnumNames<Mode>::names[i]) return static_cast<Mode>(i);
    return std::nullopt;
}
}  // namespace

bool GameDriverCommands::Ready() {
    FadeMenu* fade = FadeMenu::Current();
    return SceneManager::GetActiveScene()->name() == kGameScene && !(fade && fade->IsFading());
}

json GameDriverCommands::State() {
    GameManager* game = GameManager::Current();
    std::string level = game ? game->LoadedLevelPath() : "";
    Mode mode = game ? game->mode : Mode::DrawPee;
    return {{"ok", true},
            {"scene", SceneManager::GetActiveScene()->name()},
            {"ready", Ready()},
            {"frame", Time::frameCount()},
            {"time", Time::time()},
            {"mode", EnumNames<Mode>::names[static_cast<int>(mode)]},
            {"level", level.empty() ? json(nullptr) : json(level)},
            {"canControl", game ? game->canControl : true},
            {"canControlUI", game ? game->canControlUI : true},
            {"menus", Menus()},
            {"profile", Profile()}};
}

// The driver loads between frames, so the next frame's physics step would still meet the old
// level, whose destruction waits for the end of that frame; a player's press comes after the
// physics step. Switched off, the old level is out of the world at once.
void GameDriverCommands::SwitchOffLoadedLevel(GameManager& game) {
    for (Component* level : {game.currentLevel.get(), game.currentRopeLevel.get()})
        if (level) level->gameObject()->SetActive(false);
}

json GameDriverCommands::Load(const std::string& modeName, int level) {
    if (!Ready()) return Fail("the game scene is not ready");
    std::optional<Mode> mode = ModeNamed(modeName);
    if (!mode) return Fail("unknown mode '" + modeName + "' (DrawPee or RopeRescue)");
    std::string path = GameManager::LevelPath(*mode, level);
    if (!Resources::Exists(path)) return Fail("there is no level asset '" + path + "'");

    UIManager* ui = UIManager::Instance();
    GameManager* game = GameManager::Instance();
    ui->HideAllMenus();
    SwitchOffLoadedLevel(*game);
    game->mode = *mode;
    if (*mode == Mode::RopeRescue)
        UserConfig::Instance().SetCurLevelRopeRescue(level);
    else
        UserConfig::Instance().SetCurLevel(level);
    game->LoadLevel();
    ui->ShowIngameMenu();
    if (game->LoadedLevelPath() != path) return Fail("the level '" + path + "' did not load");
    return {{"ok", true}, {"level", path}};
}
