// BrowserWindow: the game on the page's canvas. The browser calls back for every frame, so
// instead of the desktop's paced loop (WindowRunner) this opens the canvas, its input and
// the ad overlay once and then runs one frame per call.
#pragma once

#include <memory>

#include "app/CommandLine.h"

class SdlInputSource;

class BrowserWindow {
public:
    // False (reported) when the canvas cannot be drawn on.
    bool Open(const CommandLine& cl);
    // One frame of `seconds` wall time.
    void RunFrame(double seconds);

private:
    std::shared_ptr<SdlInputSource> input_;
};
