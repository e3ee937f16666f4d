// WindowRunner: the game in a desktop window — a resizable portrait window (540x960 by
// default) showing the logical screen letterboxed, SDL input mapped onto the engine's
// input, frames paced at the target frame rate, and a clean exit when the window closes.
#pragma once

#include "app/CommandLine.h"

class WindowRunner {
public:
    // Runs until the window closes (or --frames); 1 when no window can be opened.
    static int Run(const CommandLine& cl);
};
