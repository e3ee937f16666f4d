// The driver's command loop and its engine-level commands.
#include "app/Driver.h"

#include <cmath>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>

#include "app/DriverArgs.h"
#include "app/SceneQuery.h"
#include "engine/assets/FieldJson.h"
#include "engine/base/Application.h"
#include "engine/base/BoundedJson.h"
#include "engine/base/Debug.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/TestAdNetwork.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MainThreadQueue.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

using Json = nlohmann::json;

namespace {
// Every frame the driver runs advances the game by this fixed step, whatever the real time.
// FramesIn multiplies by 60 on its own, so the two must change together.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// A minute per drag point is more than any recorded gesture needs.
constexpr int kMostFramesPerPoint = 3600;

// Frames a command may run: the frame counter must still hold the last one.
void CheckFrameBudget(long long frames, const std::string& argument) {
    // Worked out in 64 bits so that a large request can be compared without overflow. With the
    // counter at 2147483000 there are 647 frames left, and a request for 648 throws.
    const long long left =
        std::numeric_limits<int>::max() - static_cast<long long>(Time::frameCount());
    if (frames > left)
        throw DriverError("argument '" + argument + "' asks for " + std::to_string(frames) +
                          " frames; the frame counter holds " + std::to_string(left) + " more");
}

// ceil(seconds × 60) frames; a span the frame counter cannot hold is refused, not wrapped.
int FramesIn(double seconds, const std::string& argument) {
    constexpr double kMostSeconds = std::numeric_limits<int>::max() / 60.0;
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(seconds >= 0.0 && seconds <= kMostSeconds))
        throw DriverError("argument '" + argument + "' must be from 0 to " +
                          std::to_string(static_cast<long long>(kMostSeconds)));
    // Taking off 1e-9 keeps floating-point noise from adding a frame: 6.0000000001 gives 6, not 7.
    // A real fraction still rounds up, so 0.51 s is 30.6 and runs 31 frames.
    return static_cast<int>(std::ceil(seconds * 60.0 - 1e-9));
}

// A static inside a function exists from the first call on, so AddCommand works even from another
// file's static initialiser. The map is shared by every Driver.
std::map<std::string, Driver::Command>& Extensions() {
    static std::map<std::string, Driver::Command> commands;
    return commands;
}

// The failure answer. Helpers that return no Json throw DriverError instead, and Handle turns that
// into the same form.
Json Fail(const std::string& error) {
    return {{"ok", false}, {"error", error}};
}

Json Vec3(Vector3 v) {
    return Json::array({v.x, v.y, v.z});
}

// The value at a dot-separated path of keys and list indices, or null when absent.
const Json* At(const Json& root, const std::string& path) {
    const Json* node = &root;
    std::stringstream parts(path);
    std::string part;
    // With {"value": [3, 5]}, the path "value.1" gives 5, and an empty path gives the root itself.
    // The result points into `root`, which therefore has to outlive it.
    while (std::getline(parts, part, '.')) {
        if (node->is_object()) {
            auto it = node->find(part);
            if (it == node->end()) return nullptr;
            node = &*it;
        } else if (node->is_array()) {
            char* end = nullptr;
            long index = std::strtol(part.c_str(), &end, 10);
            // An index must be a whole number inside the list: "1a", "-1" and an empty part all
            // count as absent.
            if (end == part.c_str() || *end || index < 0 ||
                index >= static_cast<long>(node->size()))
                return nullptr;
            node = &(*node)[static_cast<size_t>(index)];
        } else {
            return nullptr;
        }
    }
    return node;
}

// Compares an answer with what a script expects. Numbers match within the tolerance, bounds
// included, whether written as integers or not, so 3 equals 3.0. The tolerance carries down into
// lists and objects; strings, booleans and null must be equal.
bool SameValue(const Json& actual, const Json& expected, double tolerance) {
    if (actual.is_number() && expected.is_number())
        return std::fabs(actual.get<double>() - expected.get<double>()) <= tolerance;
    if (actual.is_array() && expected.is_array()) {
        if (actual.size() != expected.size()) return false;
        for (size_t i = 0; i < actual.size(); ++i)
            if (!SameValue(actual[i], expected[i], tolerance)) return false;
        return true;
    }
    if (actual.is_object() && expected.is_object()) {
        // Equal sizes plus every expected key being present mean the two key sets are the same, so
        // an extra key in the answer is a mismatch.
        if (actual.size() != expected.size()) return false;
        for (auto& [key, value] : expected.items())
            if (!actual.contains(key) || !SameValue(actual[key], value, tolerance)) return false;
        return true;
    }
    return actual == expected;
}

// A point of the given space on the logical screen.
Vector2 ToScreen(Vector2 point, const std::string& space) {
    if (space == "screen") return point;
    if (space != "world") throw DriverError("argument 'space' must be screen or world");
    Camera* camera = Camera::main();
    if (!camera) throw DriverError("world coordinates need a camera, and the scene has none");
    return camera->WorldToScreenPoint(Vector3(point));
}

// Where an object shows on the logical screen: a UI rectangle's centre, or a world
// position through the main camera.
Vector2 ScreenPointOf(GameObject* go) {
    if (auto* rect = dynamic_cast<RectTransform*>(go->transform())) {
        auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 lie opposite each other, so their midpoint is the centre of the
        // rectangle, wherever its pivot is.
        return Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    }
    Camera* camera = Camera::main();
    Vector3 p = go->transform()->position();
    // Without a camera the world x and y are passed on unchanged, where ToScreen would throw, so
    // Find can still answer in a scene that has none.
    return camera ? Vector2(camera->WorldToScreenPoint(p)) : Vector2(p);
}

Json ScreenOf(GameObject* go) {
    Vector2 p = ScreenPointOf(go);
    return Json::array({p.x, p.y});
}

// The kind names are the ones SetPref accepts, so an entry read here can be written back with the
// same type.
Json PrefJson(const PrefValue& value) {
    if (auto* i = std::get_if<int>(&value)) return {{"kind", "int"}, {"value", *i}};
    if (auto* f = std::get_if<float>(&value)) return {{"kind", "float"}, {"value", *f}};
    return {{"kind", "string"}, {"value", std::get<std::string>(value)}};
}
}  // namespace

// Returned by reference so that another test can be assigned in its place. Ready calls it only
// once at least one frame has run.
std::function<bool()>& Driver::readyProbe() {
    static std::function<bool()> probe = [] {
        return SceneManager::GetActiveScene()->name() == "Game";
    };
    return probe;
}

// A second command under the same name replaces the first. Handle looks up "quit" and the
// built-ins earlier, so an added command cannot take over one of their names.
void Driver::AddCommand(const std::string& name, Command command) {
    Extensions()[name] = std::move(command);
}

// Input is global to the program: from here on it comes from the scripted source, which the
// commands feed, until the destructor takes that source out. Handle looks commands up in
// `builtIns_`, so a new method can be reached only once it is listed here.
Driver::Driver() : input_(std::make_shared<ScriptedInputSource>()) {
    Input::SetSource(input_);
    MainThreadQueue::SetDeterministic(true);
    builtIns_ = {{"step", &Driver::Step},       {"wait", &Driver::Wait},
                 {"pointer", &Driver::Pointer}, {"drag", &Driver::Drag},
                 {"ready", &Driver::Ready},     {"key", &Driver::Key},
                 {"scroll", &Driver::Scroll},   {"pause", &Driver::Pause},
                 {"find", &Driver::Find},       {"objects", &Driver::Objects},
                 {"get", &Driver::Get},         {"setpref", &Driver::SetPref},
                 {"delpref", &Driver::DelPref}, {"prefs", &Driver::Prefs},
                 {"log", &Driver::Log},         {"expect", &Driver::Expect},
                 {"click", &Driver::Click},     {"screenshot", &Driver::Screenshot}};
}

Driver::~Driver() {
    Input::SetSource(nullptr);
}

// Answers each command line with one line of JSON, flushed at once so that a program at the other
// end of a pipe can wait for it before sending more. A replay stops at the first failed answer and
// returns 1; otherwise failures are only reported, and the result is 0 at "quit" or the end of
// input.
int Driver::Run(std::istream& in, std::ostream& out, bool replay) {
    std::string line;
    while (!quit_ && std::getline(in, line)) {
        // Only a replay file may hold blank lines and # comments, indented or not. The blank test
        // has to come first, since on a blank line the second search could find nothing and index
        // past the end.
        if (replay && (line.find_first_not_of(" \t\r") == std::string::npos ||
                       line[line.find_first_not_of(" \t")] == '#'))
            continue;
        Json answer = HandleLine(line);
        // The replace handler swaps invalid UTF-8 for a substitute character; the default one
        // would throw here, outside the try in Handle, and end the session.
        out << answer.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
        if (replay && !answer.value("ok", false)) return 1;
    }
    return 0;
}

Json Driver::HandleLine(const std::string& line) {
    std::string error;
    std::optional<Json> command = BoundedJson::Parse(line, "malformed line", error);
    if (!command) return Fail(error);
    return Handle(*command);
}

// Runs one command and turns whatever goes wrong into a failure answer, so a command may throw
// without ending the session. Expect calls it too, with its nested query.
Json Driver::Handle(const Json& command) {
    if (!command.is_object()) return Fail("a command is a JSON object");
    auto cmd = command.find("cmd");
    if (cmd == command.end() || !cmd->is_string()) return Fail("missing \"cmd\"");
    const std::string name = cmd->get<std::string>();
    try {
        if (name == "quit") {
            quit_ = true;
            return {{"ok", true}};
        }
        if (auto it = builtIns_.find(name); it != builtIns_.end())
            return (this->*it->second)(command);
        if (auto it = Extensions().find(name); it != Extensions().end()) return it->second(command);
        return Fail("unknown command '" + name + "'");
    } catch (const DriverError& e) {
        // A DriverError already names the argument at fault, so its text goes out as it is; other
        // exceptions get a prefix.
        return Fail(e.what());
    } catch (const std::exception& e) {
        return Fail(std::string("command failed: ") + e.what());
    }
}

// Nearly every command that advances the game ends here. Zero frames is allowed and only reports
// the current frame and time, which is how Ready answers.
Json Driver::RunFrames(int frames) {
    CheckFrameBudget(frames, "frames");
    for (int i = 0; i < frames; ++i)
        FrameLoop::RunFrame(kFrameSeconds);
    return {{"ok", true}, {"frame", Time::frameCount()}, {"time", Time::time()}};
}

Json Driver::Step(const Json& a) {
    int frames = DriverArgs(a).Int("frames");
    if (frames < 0) throw DriverError("argument 'frames' must be 0 or more");
    return RunFrames(frames);
}

Json Driver::Wait(const Json& a) {
    const int frames = FramesIn(DriverArgs(a).Number("seconds"), "seconds");
    // RunFrames would catch this as well, but its message would blame an argument named 'frames',
    // which this command does not have.
    CheckFrameBudget(frames, "seconds");
    return RunFrames(frames);
}

// `pointerDown_` remembers the press between commands, so a script cannot press twice or move and
// release a pointer that is up. The event is handed over before the frames run, so that they can
// react to it; a refused action runs none.
Json Driver::PointerEvent(const std::string& action, float x, float y, int frames) {
    Vector2 at(x, y);
    if (action == "down") {
        if (pointerDown_) return Fail("pointer is already down");
        input_->PointerDown(at);
        pointerDown_ = true;
    } else if (action == "move" || action == "up") {
        if (!pointerDown_) return Fail("pointer is not down");
        if (action == "move") {
            input_->PointerMove(at);
        } else {
            input_->PointerUp(at);
            pointerDown_ = false;
        }
    } else {
        return Fail("argument 'action' must be down, move or up");
    }
    return RunFrames(frames);
}

Json Driver::Pointer(const Json& a) {
    DriverArgs args(a);
    Vector2 at =
        ToScreen({static_cast<float>(args.Number("x")), static_cast<float>(args.Number("y"))},
                 args.String("space", "screen"));
    Json answer = PointerEvent(args.String("action"), at.x, at.y, 1);
    // The ray is cast after the frame has run, so overUI describes the screen as the event left
    // it. A failed answer goes without it.
    if (answer["ok"]) answer["overUI"] = EventSystem::RaycastTop(at) != nullptr;
    return answer;
}

// Presses at the first point, moves through the others and releases at the last. All arguments are
// checked before the press, so a bad one leaves the pointer up and runs no frame.
Json Driver::Drag(const Json& a) {
    DriverArgs args(a);
    const Json& points = args.Value("points");
    int perPoint = args.Int("framesPerPoint", 1);
    if (!points.is_array() || points.size() < 2)
        throw DriverError("argument 'points' needs at least 2 [x, y] points");
    if (perPoint < 1 || perPoint > kMostFramesPerPoint)
        throw DriverError("argument 'framesPerPoint' must be from 1 to " +
                          std::to_string(kMostFramesPerPoint));
    // Down, each move and up: one event per point and one more.
    CheckFrameBudget(static_cast<long long>(perPoint) * static_cast<long long>(points.size() + 1),
                     "framesPerPoint");
    std::string space = args.String("space", "screen");
    // Every point is converted before the first frame runs, so a camera that moves during the drag
    // does not bend the path.
    std::vector<Vector2> path;
    for (auto& p : points) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            throw DriverError("each point is [x, y]");
        path.push_back(ToScreen({p[0].get<float>(), p[1].get<float>()}, space));
    }
    Json answer = PointerEvent("down", path[0].x, path[0].y, perPoint);
    for (size_t i = 1; answer["ok"] && i < path.size(); ++i)
        answer = PointerEvent("move", path[i].x, path[i].y, perPoint);
    if (answer["ok"]) answer = PointerEvent("up", path.back().x, path.back().y, perPoint);
    return answer;
}

Json Driver::Ready(const Json& a) {
    double timeout = DriverArgs(a).Number("timeout", 30.0);
    const int limit = FramesIn(timeout, "timeout");
    CheckFrameBudget(limit, "timeout");
    // The timeout counts game time: 30 s is 1800 frames, however fast they run. The probe is asked
    // before each frame and once more after the last, so a timeout of 0 tests the present state
    // without running anything.
    for (int frames = 0;; ++frames) {
        // Nothing is ready before the first frame has run.
        if (Time::frameCount() > 0 && readyProbe()()) return RunFrames(0);
        if (frames >= limit)
            return Fail("the game scene was not ready within " + std::to_string(timeout) + " s");
        FrameLoop::RunFrame(kFrameSeconds);
    }
}

Json Driver::Key(const Json& a) {
    std::string key = DriverArgs(a).String("key");
    if (key != "escape") throw DriverError("argument 'key' must be escape");
    // Press and release are both queued before any frame runs, so the command is one whole key
    // press and leaves no key held.
    input_->KeyDown(KeyCode::Escape);
    input_->KeyUp(KeyCode::Escape);
    return RunFrames(2);
}

Json Driver::Scroll(const Json& a) {
    DriverArgs args(a);
    const Vector2 notches(static_cast<float>(args.Number("dx", 0.0)),
                          static_cast<float>(args.Number("dy")));
    std::optional<Vector2> at;
    // Giving either coordinate means both are read, with no default. With neither, `at` stays
    // empty and no new position is sent.
    if (args.Has("x") || args.Has("y")) {
        // A position would move a held pointer in the middle of a drag, so it is refused.
        if (pointerDown_) return Fail("the pointer is down: scroll where it is, without x and y");
        at = ToScreen({static_cast<float>(args.Number("x")), static_cast<float>(args.Number("y"))},
                      args.String("space", "screen"));
    }
    input_->Scroll(notches, at);
    return RunFrames(1);
}

Json Driver::Pause(const Json& a) {
    // Set before the frame runs, so that frame already sees the change.
    Application::SetPaused(DriverArgs(a).Bool("paused"));
    return RunFrames(1);
}

Json Driver::Find(const Json& a) {
    DriverArgs args(a);
    GameObject* go = SceneQuery::Find(args.String("name"), args.String("under", ""));
    // A missing object is a valid answer here, not a failure, so a script can check that something
    // is gone. Get and Click fail in the same case.
    if (!go) return {{"ok", true}, {"exists", false}};
    Vector3 position = go->transform()->position();
    return {{"ok", true},
            {"exists", true},
            {"active", go->activeInHierarchy()},
            {"path", SceneQuery::PathOf(go)},
            {"position", Vec3(position)},
            {"localScale", Vec3(go->transform()->localScale())},
            {"screen", ScreenOf(go)}};
}

Json Driver::Objects(const Json& a) {
    DriverArgs args(a);
    // Starts as an array so that no matches give [] and not null.
    Json list = Json::array();
    for (GameObject* go :
         SceneQuery::WithComponent(args.String("component"), args.String("under", "")))
        list.push_back({{"name", go->name()},
                        {"path", SceneQuery::PathOf(go)},
                        {"active", go->activeInHierarchy()},
                        {"position", Vec3(go->transform()->position())}});
    return {{"ok", true}, {"objects", list}};
}

// Goes from object to component to field, and each step that finds nothing fails with its own
// message, so a script can tell which name was wrong.
Json Driver::Get(const Json& a) {
    DriverArgs args(a);
    std::string name = args.String("name"), type = args.String("component"),
                field = args.String("field");
    GameObject* go = SceneQuery::Find(name, args.String("under", ""));
    if (!go) return Fail("no object named '" + name + "'");
    Component* c = SceneQuery::ComponentOf(go, type);
    if (!c) return Fail("'" + name + "' has no component " + type);
    auto slot = FieldJson::FindField([c](FieldVisitor& v) { c->Visit(v); }, field);
    if (!slot) return Fail(type + " has no field '" + field + "'");
    // JSON cannot hold a pointer, so a field that refers to another object is written as that
    // object's path.
    ReferenceWriter byPath = [](Object* target) {
        return Json(SceneQuery::PathOfReference(target));
    };
    return {{"ok", true}, {"value", FieldJson::Write(*slot, byPath)}};
}

Json Driver::SetPref(const Json& a) {
    DriverArgs args(a);
    std::string key = args.String("key"), kind = args.String("kind");
    if (kind == "int")
        PlayerPrefs::SetInt(key, args.Int("value"));
    else if (kind == "float")
        PlayerPrefs::SetFloat(key, static_cast<float>(args.Number("value")));
    else if (kind == "string")
        PlayerPrefs::SetString(key, args.String("value"));
    else
        throw DriverError("argument 'kind' must be int, float or string");
    // The setters are called without a result to test, so a failed write shows only through
    // LastWriteError.
    if (std::string failed = PlayerPrefs::LastWriteError(); !failed.empty()) return Fail(failed);
    // Echoes the argument as sent, not the stored value: a float pref set to 0.1 is narrowed to
    // single precision, and "prefs" then shows a slightly different number.
    return {{"ok", true}, {"key", key}, {"kind", kind}, {"value", args.Value("value")}};
}

Json Driver::DelPref(const Json& a) {
    const bool existed = PlayerPrefs::DeleteKey(DriverArgs(a).String("key"));
    if (std::string failed = PlayerPrefs::LastWriteError(); !failed.empty()) return Fail(failed);
    // Deleting a key that is not there succeeds, with `existed` false.
    return {{"ok", true}, {"existed", existed}};
}

Json Driver::Prefs(const Json&) {
    Json entries = Json::object();
    for (auto& [key, value] : PlayerPrefs::Entries())
        entries[key] = PrefJson(value);
    return {{"ok", true}, {"entries", entries}};
}

Json Driver::Log(const Json&) {
    return {{"ok", true}, {"lines", Debug::lines()}, {"errors", Debug::errors()}};
}

// Runs the query for real, with all its effects, then compares one value of its answer. A failed
// query is still an answer to look into: path "ok" with equals false checks that a command is
// refused.
Json Driver::Expect(const Json& a) {
    DriverArgs args(a);
    const Json& query = args.Value("query");
    std::string path = args.String("path");
    const Json& expected = args.Value("equals");
    double tolerance = args.Number("tolerance", 0.0);
    // Keeps the nesting to one level, as Handle and Expect could otherwise call each other as deep
    // as the line allows.
    if (query.is_object() && query.value("cmd", "") == "expect")
        throw DriverError("an expect cannot query an expect");
    Json answer = Handle(query);
    const Json* actual = At(answer, path);
    Json shown = actual ? *actual : Json(nullptr);
    // An absent path fails even when null is expected, although the message shows null in both
    // cases.
    if (actual && SameValue(*actual, expected, tolerance)) return {{"ok", true}, {"actual", shown}};
    return Fail("expected " + expected.dump() + " at '" + path + "', actual " + shown.dump());
}

// Presses and releases at the object's screen point over two frames, then checks who took the
// press, so a covered button fails instead of passing unnoticed. Both halves happen in here, which
// is why `pointerDown_` is only tested and never set.
Json Driver::Click(const Json& a) {
    DriverArgs args(a);
    std::string name = args.String("name");
    GameObject* target = SceneQuery::Find(name, args.String("under", ""), true);
    if (!target) return Fail("no active object named '" + name + "'");
    if (pointerDown_) return Fail("pointer is already down");
    Vector2 at = ScreenPointOf(target);
    input_->PointerDown(at);
    RunFrames(1);
    EventSystem* events = EventSystem::current();
    // Read between press and release, before the release frame can change it.
    GameObject* hit = events ? events->lastPressObject() : nullptr;
    // Released before any of the checks below, so a click that fails on them does not leave the
    // pointer held for the next command.
    input_->PointerUp(at);
    Json answer = RunFrames(1);
    answer["hit"] = hit ? Json(SceneQuery::PathOf(hit)) : Json(nullptr);
    if (!hit) {
        TestAdNetwork* ads = PlatformServices::testAds();
        // Nothing hit can mean an ad is in the way or that the object takes no presses; the
        // message tells the script which.
        if (ads && ads->blocksInput())
            return Fail("a full-screen test ad took the press on '" + name + "'");
        return Fail("nothing under '" + name + "' takes presses");
    }
    // A press taken by something under the target, such as a button's label, counts as a hit; one
    // taken by another object fails with that object's path.
    if (!hit->transform()->IsChildOf(target->transform()))
        return Fail("the press on '" + name + "' was taken by " + answer["hit"].dump());
    return answer;
}

Json Driver::Screenshot(const Json& a) {
    std::string file = DriverArgs(a).String("file");
    // Runs no frame, so the game's time stands still between this command and the next.
    if (!RenderSystem::Screenshot(file))
        return Fail("the screenshot could not be written to '" + file + "'");
    return {{"ok", true}, {"file", file}};
}
