// InputRecorder: writes the player's pointer and key input in the window as driver
// commands (`--record FILE`): pointer events in world coordinates, with `step` lines for
// the frames between events, so that a level played by hand becomes a replayable solution.
#pragma once

#include <fstream>
#include <string>

#include "engine/input/SdlInputSource.h"

class InputRecorder {
public:
    // False when the file cannot be written.
    bool Open(const std::string& file);
    // Called for each applied event, during the input step of the current frame.
    void Record(SdlInputSource::EventKind kind, Vector2 screen);

private:
    // Steps up to the frame before the current one: the next command runs this frame.
    void CatchUp(int framesTheCommandRuns);

    std::ofstream out_;
    int framesWritten_ = 0;
};
