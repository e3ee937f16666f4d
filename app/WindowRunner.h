// WindowRunner: the game in a desktop window — a resizable portrait window showing the logical
// screen letterboxed, at the size it had when it last closed (540x960 the first time), SDL
// input mapped onto the engine's input, F11 and Alt+Enter toggling fullscreen, frames paced
// at the target frame rate, and a clean exit when the window closes. The back key on the main
// menu offers to quit here. While recording (--record), every frame advances the game by
// exactly 1/60 s, as the driver does, so that the session replays frame for frame.
#pragma once

#include "app/CommandLine.h"

struct SDL_Window;

class WindowRunner {
public:
    // Runs until the window closes (or --frames); 1 when no window can be opened.
    static int Run(const CommandLine& cl);

private:
    static void ToggleFullscreen(SDL_Window* window);
    // The size to remember: the windowed size, also while fullscreen.
    static void RememberSize(SDL_Window* window);
};
