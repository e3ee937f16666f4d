// Recording a window session as replayable driver commands.
#include "app/InputRecorder.h"

#include "app/RecordingHeader.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"

// Truncates, so an earlier recording under the same name is lost. Both opening lines start with
// '#', which keeps them out of the commands.
bool InputRecorder::Open(const std::string& file, const std::vector<std::string>& flags) {
    out_.open(file, std::ios::trunc);
    if (!out_) return false;
    out_ << "# recorded session; replay with loodash --replay " << file << "\n"
         << RecordingHeader::Line(flags) << "\n";
    out_.flush();
    return true;
}

// Brings the file up to the current frame, then counts the frames the coming command will run
// itself. With framesWritten_ at 10 and frameCount() at 15, behind is 4: a step of 4 covers frames
// 11 to 14, and a one-frame command then brings framesWritten_ to 15.
void InputRecorder::CatchUp(int framesTheCommandRuns) {
    // The command's first frame is the current one.
    int behind = Time::frameCount() - 1 - framesWritten_;
    if (behind > 0) Write({{"cmd", "step"}, {"frames", behind}});
    framesWritten_ = Time::frameCount() - 1 + framesTheCommandRuns;
}

void InputRecorder::Write(const nlohmann::json& command) {
    out_ << command.dump() << "\n";
    out_.flush();
}

// World coordinates keep a recorded press on the same object whatever the window's size. The
// "space" field says which kind x and y are, as without a main camera they stay screen points.
nlohmann::json InputRecorder::Place(nlohmann::json command, Vector2 screen) const {
    Camera* camera = Camera::main();
    Vector3 at = camera ? camera->ScreenToWorldPoint(Vector3(screen)) : Vector3(screen);
    command["x"] = at.x;
    command["y"] = at.y;
    command["space"] = camera ? "world" : "screen";
    return command;
}

void InputRecorder::Record(const SdlInputSource::Event& event) {
    if (!out_) return;
    using Kind = SdlInputSource::EventKind;
    switch (event.kind) {
        case Kind::KeyUp:  // the key command presses and releases
            return;
        case Kind::KeyDown:
            // Counts two frames because the one key command holds both the press and the release;
            // the next step line is shorter by that much.
            CatchUp(2);
            return Write({{"cmd", "key"}, {"key", "escape"}});
        case Kind::Scroll: {
            CatchUp(1);
            nlohmann::json turn = {
                {"cmd", "scroll"}, {"dx", event.scroll.x}, {"dy", event.scroll.y}};
            // While the pointer is down the mouse is where its last move put it.
            return Write(pointerDown_ ? turn : Place(turn, event.position));
        }
        default:
            break;
    }
    const char* action = event.kind == Kind::PointerDown   ? "down"
                         : event.kind == Kind::PointerMove ? "move"
                                                           : "up";
    pointerDown_ = event.kind != Kind::PointerUp;
    // Kept for LiftSwallowedPointer, which has no event of its own to take a position from.
    lastPointer_ = event.position;
    CatchUp(1);
    Write(Place({{"cmd", "pointer"}, {"action", action}}, event.position));
}

void InputRecorder::RecordAd(bool rewarded) {
    if (!out_) return;
    CatchUp(1);
    Write({{"cmd", "ad"}, {"action", rewarded ? "reward" : "close"}});
}

// Runs after each blocked frame; clearing pointerDown_ first means one press gets one release
// however long the ad stays up.
void InputRecorder::LiftSwallowedPointer() {
    if (!out_ || !pointerDown_) return;
    pointerDown_ = false;
    CatchUp(1);
    Write(Place({{"cmd", "pointer"}, {"action", "up"}}, lastPointer_));
}

// Unlike CatchUp, this includes the current frame, as no command follows to run it. With
// framesWritten_ at 15 and frameCount() at 75 it writes a step of 60.
void InputRecorder::StepToNow() {
    // Every frame so far has run: the next one would be the first not played.
    const int behind = Time::frameCount() - framesWritten_;
    if (behind > 0) Write({{"cmd", "step"}, {"frames", behind}});
    framesWritten_ = Time::frameCount();
}

void InputRecorder::Tick() {
    if (out_ && Time::frameCount() - framesWritten_ >= kFlushFrames) StepToNow();
}

void InputRecorder::Finish(const nlohmann::json& endState) {
    if (!out_) return;
    // The steps must come before the expect lines, which query the state at the frame the replay
    // has then reached.
    StepToNow();
    // A key missing from the end state gets no expect line, so the replay does not check it.
    for (const char* key : {"scene", "level", "menus"})
        if (endState.contains(key))
            Write({{"cmd", "expect"},
                   {"query", {{"cmd", "state"}}},
                   {"path", key},
                   {"equals", endState[key]}});
}
