// Driver: the automation interface. It reads one JSON command per line and answers each
// with exactly one JSON object on one line — {"ok": true, ...} or {"ok": false, "error"} —
// and nothing else goes to its output. Frames advance only through commands, 1/60 s each
// on a virtual clock, so a run is reproducible. It is the game's QA and replay interface.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

class ScriptedInputSource;

class Driver {
public:
    using Json = nlohmann::json;
    // A game part answers its own commands (state, load, ads...) through an extension.
    using Command = std::function<Json(const Json& args)>;

    Driver();
    ~Driver();

    // Reads commands until the input ends or `quit`; with `stopAtFailure` (replay) it stops
    // right after the first ok:false answer. Returns the exit status.
    int Run(std::istream& in, std::ostream& out, bool replay);
    // One line in, one answer out.
    Json HandleLine(const std::string& line);
    Json Handle(const Json& command);

    static void AddCommand(const std::string& name, Command command);
    // Whether the game scene is ready (active and no fade running); the game installs it.
    static void SetReadyProbe(std::function<bool()> probe) { readyProbe() = std::move(probe); }
    static std::function<bool()>& readyProbe();

    // Runs frames and answers {"ok": true, "frame", "time"}.
    static Json RunFrames(int frames);

private:
    Json Step(const Json& a);
    Json Wait(const Json& a);
    Json Pointer(const Json& a);
    Json Drag(const Json& a);
    Json Ready(const Json& a);
    Json Key(const Json& a);
    Json Scroll(const Json& a);
    Json Pause(const Json& a);
    Json Find(const Json& a);
    Json Objects(const Json& a);
    Json Get(const Json& a);
    Json SetPref(const Json& a);
    Json DelPref(const Json& a);
    Json Prefs(const Json& a);
    Json Log(const Json& a);
    Json Expect(const Json& a);
    Json Click(const Json& a);
    Json Screenshot(const Json& a);

    // Queues one pointer event and runs `frames` frames; refuses events that do not fit.
    Json PointerEvent(const std::string& action, float x, float y, int frames);

    std::shared_ptr<ScriptedInputSource> input_;
    bool pointerDown_ = false;
    bool quit_ = false;
    std::map<std::string, Json (Driver::*)(const Json&)> builtIns_;
};
