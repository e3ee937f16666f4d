// Recording input as replayable driver commands.
#include "app/InputRecorder.h"

#include <nlohmann/json.hpp>

#include "engine/base/Time.h"
#include "engine/render/Camera.h"

// Writes live input as JSON lines that the driver can replay frame for frame. Record turns each
// event into a command, after CatchUp has added a step for the idle frames before it.
// framesWritten_ ties the two together: it holds the frame number that a replay of the lines so
// far reaches.
bool InputRecorder::Open(const std::string& file) {
    out_.open(file, std::ios::trunc);
    if (!out_) return false;
    out_ << "# recorded input; replay with loodash --replay " << file << "\n";
    return true;
}

void InputRecorder::CatchUp(int framesTheCommandRuns) {
    // The command's first frame is the current one.
    int behind = Time::frameCount() - 1 - framesWritten_;
    if (behind > 0) out_ << nlohmann::json{{"cmd", "step"}, {"frames", behind}}.dump() << "\n";
    framesWritten_ = Time::frameCount() - 1 + framesTheCommandRuns;
}

void InputRecorder::Record(SdlInputSource::EventKind kind, Vector2 screen) {
    if (!out_) return;
    using Kind = SdlInputSource::EventKind;
    if (kind == Kind::KeyUp) return;  // the key command presses and releases
    if (kind == Kind::KeyDown) {
        CatchUp(2);
        out_ << nlohmann::json{{"cmd", "key"}, {"key", "escape"}}.dump() << "\n";
        return;
    }
    Camera* camera = Camera::main();
    // Without a main camera the raw screen point is written, and "space" tells the replay which
    // kind it is.
    Vector3 at = camera ? camera->ScreenToWorldPoint(Vector3(screen)) : Vector3(screen);
    const char* action = kind == Kind::PointerDown   ? "down"
                         : kind == Kind::PointerMove ? "move"
                                                     : "up";
    CatchUp(1);
    out_ << nlohmann::json{{"cmd", "pointer"},
                           {"action", action},
                           {"x", at.x},
                           {"y", at.y},
                           {"space", camera ? "world" : "screen"}}
                .dump()
         << "\n";
    out_.flush();
}
