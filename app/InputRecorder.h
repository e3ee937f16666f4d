// InputRecorder: writes the player's session in the window as driver commands
// (`--record FILE`), so that it replays with `--replay FILE`: first the flags line that shapes
// the run (RecordingHeader), then pointer events in world coordinates, the back key, wheel
// turns and every close or reward of a full-screen ad as an `ad` command, with `step` lines
// for the frames between them, written at least once a second so that the file always holds
// the session up to the last second (a crash included). At the end it states where the
// session ended (scene, level, menus) as `expect` lines, so a replay that goes another way
// fails there.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/SdlInputSource.h"

class InputRecorder {
public:
    static constexpr int kFlushFrames = 60;

    // False when the file cannot be written.
    bool Open(const std::string& file, const std::vector<std::string>& flags);
    // Called for each event that reached the game, during the input step of the frame.
    void Record(const SdlInputSource::Event& event);
    // The player closed the full-screen ad on screen, earning its reward or not.
    void RecordAd(bool rewarded);
    // A full-screen ad took the frame's input while the pointer was down: the game lost that
    // press, and the replay's blocker swallows a release at this frame the same way.
    void LiftSwallowedPointer();
    // After each frame: writes the frames played so far once a second's worth is due.
    void Tick();
    // After the last frame: steps up to it and writes where the session ended.
    void Finish(const nlohmann::json& endState);

private:
    // Steps up to the frame before the current one: the next command runs this frame.
    void CatchUp(int framesTheCommandRuns);
    // Steps over every frame played and not yet written.
    void StepToNow();
    void Write(const nlohmann::json& command);
    // A screen point as the driver takes it: world coordinates when there is a camera.
    nlohmann::json Place(nlohmann::json command, Vector2 screen) const;

    std::ofstream out_;
    int framesWritten_ = 0;
    bool pointerDown_ = false;
    Vector2 lastPointer_;
};
