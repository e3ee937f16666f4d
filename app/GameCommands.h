// GameCommands: connects the game's own driver answers (state, load, readiness, and the
// services' analytics, sounds, vibrations, ads, ad and platform) to the automation driver.
#pragma once

class GameCommands {
public:
    static void Register();
};
