// GameDriverCommands: the game's answers to the automation driver's `state` and `load`
// commands and its readiness probe; app/ wires them into the driver, which adds the frames
// the commands run. Answers are {"ok": true, ...} or {"ok": false, "error": "..."}.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

class GameManager;

class GameDriverCommands {
public:
    // Scene, readiness, clock, mode, loaded level, control flags, menus and the profile.
    static nlohmann::json State();
    // Hides every menu, sets the mode and its current level through the profile, loads the
    // level and shows the in-game bar, as the play button does while the screen is covered.
    static nlohmann::json Load(const std::string& mode, int level);
    // The game scene is active and no fade runs.
    static bool Ready();

private:
    static void SwitchOffLoadedLevel(GameManager& game);
};
