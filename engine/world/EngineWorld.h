// EngineWorld: the one reset of the engine's process-wide state, for the end of a run and
// the start and end of every test. Order matters: the scenes end first, while everything
// their OnDisable and OnDestroy may reach still works; then the templates and pools, the
// tweens and events, the device services (which unhook from the frame loop), input, the
// renderer and its window before the libraries it draws with, sound, the asset caches, the
// preference store and the settings. The frame hooks stay: modules install them once per
// process. Game state (the profile) is the game's to reset.
#pragma once

class EngineWorld {
public:
    static void Reset();
};
