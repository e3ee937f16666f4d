// WindowRunner: the game in a desktop window — a resizable portrait window (540x960 by
// default) showing the logical screen letterboxed, SDL input mapped onto the engine's
// input, frames paced at the target frame rate, and a clean exit when the window closes.
// The browser, which calls back for every frame, opens the window with Open and runs each
// frame with RunFrame.
#pragma once

#include <memory>

#include "app/CommandLine.h"
#include "app/InputRecorder.h"

class SdlInputSource;

class WindowRunner {
public:
    // Runs until the window closes (or --frames); 1 when no window can be opened.
    static int Run(const CommandLine& cl);

    // The window, its input and the ad overlay; false (reported) when it cannot open.
    bool Open(const CommandLine& cl);
    // One frame of `seconds` wall time.
    void RunFrame(double seconds);
    void Close();

private:
    std::shared_ptr<SdlInputSource> input_;
    InputRecorder recorder_;
};
