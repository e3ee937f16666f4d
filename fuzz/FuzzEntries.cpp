// FuzzEntries: each entry feeds one input to a parser the game uses on outside data, the
// way the game uses it. Crashes, sanitizer reports and hangs are the findings; errors the
// code reports by itself are the expected outcome for bad input.
#include "fuzz/FuzzEntries.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/Driver.h"
#include "engine/assets/FieldJson.h"
#include "engine/assets/PrefabLoader.h"
#include "engine/base/AssetPaths.h"
#include "engine/base/BoundedJson.h"
#include "engine/base/Debug.h"
#include "engine/base/Settings.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/platform/RemoteConfigSource.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsIntList.h"
#include "engine/render/DrawList.h"
#include "engine/render/SurfaceCanvas.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/services/EncryptString.h"

namespace {
// Commands that would write files, end the process or run unbounded frames are left out:
// their arguments are checked by the same code the other commands use.
bool DriverCommandIsSafe(const nlohmann::json& command) {
    // Anything but an object passes, including the discarded value of a failed parse, so the
    // driver's handling of malformed lines is exercised too.
    if (!command.is_object()) return true;
    const auto cmd = command.find("cmd");
    if (cmd != command.end() && cmd->is_string()) {
        const std::string name = *cmd;
        if (name == "screenshot" || name == "quit") return false;
    }
    for (const char* field : {"frames", "seconds", "timeout", "framesPerPoint"}) {
        const auto value = command.find(field);
        // A number up to 10 passes and 11 is refused. A value of the wrong type also passes,
        // leaving the driver to deal with it.
        if (value != command.end() && value->is_number() && value->get<double>() > 10.0)
            return false;
    }
    const auto points = command.find("points");
    // Missing points or points that are not an array pass; an array of 17 is refused.
    return points == command.end() || !points->is_array() || points->size() <= 16;
}

// Floats read from the input, four bytes each, in order.
class FloatReader {
public:
    explicit FloatReader(const std::string& input) : input_(input) {}
    // Needs four whole bytes: a 7-byte input yields one float and its last three bytes go unused.
    bool more() const { return offset_ + 4 <= input_.size(); }
    // Past the end it returns 0, so short input gives zeros instead of failing. The bytes are
    // copied as they are, so NaN and infinity can come out as well.
    float next() {
        float value = 0.0f;
        if (more()) std::memcpy(&value, input_.data() + offset_, 4);
        offset_ += 4;
        return value;
    }
    Vector2 nextVector() {
        float x = next();
        return {x, next()};
    }

private:
    // Held by reference, so the input string must outlive the reader.
    const std::string& input_;
    size_t offset_ = 0;
};
}  // namespace

// Run calls this before every entry, and the flag makes repeat calls return at once. Code that
// calls an entry directly has to call it first.
void FuzzEntries::Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    Debug::SetEchoToStderr(false);
    Settings::Load(AssetPaths::root() + "/Config/settings.json");
    PlayerPrefs::Use(std::make_unique<MemoryPrefsStore>());
}

// Through the same bounded parse the game reads its assets with.
void FuzzEntries::Prefab(const std::string& input) {
    std::string error;
    std::optional<nlohmann::json> node = BoundedJson::Parse(input, "fuzz", error);
    if (!node) return;
    FieldErrors errors;
    std::unique_ptr<GameObject> built = PrefabLoader::Build(*node, errors);
}

void FuzzEntries::IntList(const std::string& input) {
    PrefsIntList::Decode(input, "fuzz");
}

void FuzzEntries::DriverCommand(const std::string& input) {
    static Driver driver;
    std::string error;
    auto command = BoundedJson::Parse(input, "fuzz", error);
    if (command && !DriverCommandIsSafe(*command)) return;
    driver.HandleLine(input);
}

void FuzzEntries::RemoteConfig(const std::string& input) {
    RemoteFetchResult result = RemoteConfigSource::Parse(input, "fuzz");
    // The conversions run on each parsed value for their own sake, and their results are
    // discarded.
    for (const auto& [key, value] : result.values) {
        value.AsInt64();
        value.AsBool();
        value.AsString();
    }
    // The same raw input is tried a second time, now as a retry delay.
    RemoteConfigSource::RetryAfterSeconds(input);
}

// Consumes the input in a fixed order: position, box size, circle radius, polygon points, then the
// query arguments. Changing that order changes what existing inputs mean.
void FuzzEntries::PhysicsShapes(const std::string& input) {
    FloatReader in(input);
    GameObject* body = GameObject::Create("FuzzShapes");
    body->transform()->SetPosition({in.next(), in.next(), 0.0f});
    body->AddComponent<BoxCollider2D>()->SetSize(in.nextVector());
    body->AddComponent<CircleCollider2D>()->SetRadius(in.next());
    std::vector<Vector2> points;
    // The shapes before this take 20 bytes and 12 points take 96, so the queries get input data
    // only beyond 116 bytes; with less, their arguments are all zero. Filling every argument takes
    // 140 bytes.
    for (int i = 0; i < 12 && in.more(); ++i)
        points.push_back(in.nextVector());
    body->AddComponent<PolygonCollider2D>()->SetPoints(points);
    // Runs a frame with the shapes in place before they are queried.
    FrameLoop::RunFrame(0.02f);
    const Vector2 origin = in.nextVector(), direction = in.nextVector();
    const float distance = in.next(), radius = in.next();
    Physics2D::Raycast(origin, direction, distance);
    Physics2D::CircleCast(origin, radius, direction, distance);
    Physics2D::OverlapPoint(origin);
    Physics2D::OverlapCircle(origin, radius);
    Object::Destroy(body);
    // Another frame follows the destroy call, so the loop also runs with the body on its way out.
    FrameLoop::RunFrame(0.02f);
}

void FuzzEntries::Decrypt(const std::string& input) {
    EncryptString::Decrypt(input);
}

// A closed fan and the strip of quads around it, laid out as the shape tessellator lays a
// fill and its fringe, a ring's band and its two fringes, then loose triangles: corners from
// the input (off-screen, huge, NaN), so the canvas's polygon, fringe and ring paths and their
// fallbacks all meet them.
void FuzzEntries::Canvas(const std::string& input) {
    static const Color palette[] = {Color(0.9f, 0.2f, 0.1f, 1.0f), Color(0.1f, 0.5f, 0.9f, 0.6f)};
    FloatReader in(input);
    const Color fill = palette[input.size() % 2];
    const Color faded(fill.r, fill.g, fill.b, 0.0f);
    const int corners = 3 + static_cast<int>(input.size() % 13);
    std::vector<DrawVertex> vertices{{in.nextVector(), fill}};
    std::vector<int> indices;
    for (int i = 0; i < corners; ++i) {
        vertices.push_back({in.nextVector(), fill});
        indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % corners});
    }
    // A strip from each point of `from` to that point moved by the input.
    auto strip = [&](const std::vector<Vector2>& from, Color to) {
        std::vector<Vector2> moved;
        const int first = static_cast<int>(vertices.size());
        for (int i = 0; i < corners; ++i) {
            moved.push_back(from[static_cast<size_t>(i)] + in.nextVector());
            vertices.push_back({from[static_cast<size_t>(i)], fill});
            vertices.push_back({moved.back(), to});
            const int a = first + 2 * i, b = first + 2 * ((i + 1) % corners);
            indices.insert(indices.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
        return moved;
    };
    std::vector<Vector2> rim;
    for (int i = 0; i < corners; ++i)
        rim.push_back(vertices[static_cast<size_t>(1 + i)].position);
    strip(rim, faded);
    const std::vector<Vector2> outline = strip(rim, fill);  // a ring's band out from the rim
    strip(outline, faded);
    strip(rim, faded);
    while (in.more()) {
        for (int k = 0; k < 3; ++k) {
            indices.push_back(static_cast<int>(vertices.size()));
            vertices.push_back({in.nextVector(), k == 0 ? fill : faded});
        }
    }
    DrawList list;
    list.Triangles(vertices, indices);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 96, 160, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SurfaceCanvas(surface).Draw(list, Color(0.0f, 0.0f, 0.0f, 1.0f));
    SDL_FreeSurface(surface);
}

bool FuzzEntries::Run(const std::string& entry, const std::string& input) {
    using Entry = void (*)(const std::string&);
    static const std::pair<const char*, Entry> entries[] = {{"Prefab", Prefab},
                                                            {"IntList", IntList},
                                                            {"DriverCommand", DriverCommand},
                                                            {"RemoteConfig", RemoteConfig},
                                                            {"PhysicsShapes", PhysicsShapes},
                                                            {"Decrypt", Decrypt},
                                                            {"Canvas", Canvas}};
    Setup();
    for (const auto& [name, run] : entries)
        if (entry == name) {
            run(input);
            return true;
        }
    return false;
}
