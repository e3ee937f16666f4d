// LevelInspector: the checks run on a level woken in the scene, its pieces and their counts.
#include "tools/levels/inspection/LevelInspector.h"

#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/FieldJson.h"
#include "engine/assets/PrefabLoader.h"
#include "engine/assets/Resources.h"
#include "engine/base/Debug.h"
#include "engine/base/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/DestroyQueue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/draw/CharacterController.h"
#include "game/draw/SwitchDoor.h"
#include "game/draw/Toilet.h"
#include "tools/levels/inspection/BarCover.h"

using json = nlohmann::json;

namespace {
// These names are compared as text with typeName(). If one no longer matches, its pieces drop out
// of the classification without an error.
constexpr const char* kRopeCharacterType = "RopeRescue.CharacterController";
constexpr const char* kLaserType = "RopeRescue.Laser";
constexpr const char* kObstacleType = "ObstacleController";
// The reference screen and the tallest phone screen the layout is made for.
constexpr std::pair<int, int> kScreens[] = {{1080, 1920}, {1080, 2400}};

// Errors reported while it lives become problems of the level being inspected.
class ErrorCapture {
public:
    // The sink keeps a reference to `into`, so that vector must outlive the capture; declare the
    // vector first.
    explicit ErrorCapture(std::vector<std::string>& into)
        : sink_(Debug::AddSink([&into](LogLevel level, const std::string& line) {
              if (level == LogLevel::Error) into.push_back(line);
          })) {}
    ~ErrorCapture() { Debug::RemoveSink(sink_); }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

private:
    int sink_;
};

// Looks at the object's own components, not its children, and matches the exact type name. Returns
// null when none matches.
Component* FindComponent(GameObject* object, const std::string& typeName) {
    for (auto& c : object->components())
        if (typeName == c->typeName()) return c.get();
    return nullptr;
}

// Visits parents before children. An inactive object hides its whole subtree.
void ForEachActive(GameObject* object, const std::function<void(GameObject*)>& visit) {
    if (!object->activeInHierarchy()) return;
    visit(object);
    for (auto& child : object->children())
        ForEachActive(child.get(), visit);
}

// The slot's pointer leads into the component, so it may be used only while the component lives.
// `component` must not be null.
std::optional<FieldSlot> Field(Component* component, const std::string& name) {
    return FieldJson::FindField([component](FieldVisitor& v) { component->Visit(v); }, name);
}

// The object a reference field points at (a component's object for component fields).
GameObject* ReferencedObject(Component* component, const std::string& name) {
    // A missing field, a field of another type and an unset reference all come back as null, so
    // callers report them alike.
    auto slot = Field(component, name);
    if (!slot || slot->type != FieldSlot::Type::ObjectRef) return nullptr;
    Object* target = slot->refInfo->get(slot->ptr);
    if (auto* object = dynamic_cast<GameObject*>(target)) return object;
    auto* targetComponent = dynamic_cast<Component*>(target);
    return targetComponent ? targetComponent->gameObject() : nullptr;
}

// A missing field or one of another type reads as false.
bool BoolField(Component* component, const std::string& name) {
    auto slot = Field(component, name);
    return slot && slot->type == FieldSlot::Type::Bool && *static_cast<bool*>(slot->ptr);
}

Vector2 At(GameObject* object) {
    return Vector2(object->transform()->position());
}

std::string Quoted(GameObject* object) {
    return "'" + object->name() + "'";
}

// Lets a collider on a child count as part of the piece above it.
bool IsAncestorOrSelf(GameObject* ancestor, GameObject* object) {
    for (GameObject* o = object; o; o = o->parentObject())
        if (o == ancestor) return true;
    return false;
}

// The obstacle polygons in world space, one per path.
std::vector<std::vector<Vector2>> WorldPolygons(GameObject* obstacle) {
    // Each path is a polygon of its own. The collider's offset is added in local space, before the
    // transform, so that the object's rotation and scale act on it too.
    std::vector<std::vector<Vector2>> polygons;
    for (PolygonCollider2D* collider : obstacle->GetComponentsInChildren<PolygonCollider2D>(false))
        for (int i = 0; i < collider->pathCount(); ++i) {
            std::vector<Vector2> world;
            for (Vector2 local : collider->GetPath(i))
                world.emplace_back(
                    collider->transform()->TransformPoint(Vector3(local + collider->offset())));
            polygons.push_back(std::move(world));
        }
    return polygons;
}

// Projects p onto the segment and clamps to its ends. For a = (0,0), b = (4,0), p = (7,4), t is 28
// / 16 = 1.75, clamped to 1, so the nearest point is b and the distance 5. A segment of zero
// length uses t = 0 and so avoids a division by zero.
float PointSegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float lengthSquared = Vector2::Dot(ab, ab);
    float t =
        lengthSquared > 0 ? std::clamp(Vector2::Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return Vector2::Distance(p, a + ab * t);
}

// Nearest approach of two polygon outlines, measured from each one's corners to the other's
// edges (exact for outlines that do not cross).
float OutlineGap(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    // Stays infinite when either outline has no points. The modulo below joins the last corner to
    // the first, which closes the outline.
    float gap = Mathf::Infinity;
    auto cornersToEdges = [&gap](const std::vector<Vector2>& corners,
                                 const std::vector<Vector2>& edges) {
        for (Vector2 p : corners)
            for (size_t i = 0; i < edges.size(); ++i)
                gap =
                    std::min(gap, PointSegmentDistance(p, edges[i], edges[(i + 1) % edges.size()]));
    };
    // Both directions are needed, because the corner nearest to the other outline may belong to
    // either polygon.
    cornersToEdges(a, b);
    cornersToEdges(b, a);
    return gap;
}

// Takes the smallest gap over all pairs of paths. An obstacle without polygon colliders gives
// infinity and therefore never forms a narrow passage.
float ObstacleGap(GameObject* first, GameObject* second) {
    float gap = Mathf::Infinity;
    for (const auto& a : WorldPolygons(first))
        for (const auto& b : WorldPolygons(second))
            gap = std::min(gap, OutlineGap(a, b));
    return gap;
}

// A laser moves or turns when something beside its renderers and colliders drives it.
std::string LaserMotion(GameObject* laser, GameObject* root) {
    // A component type outside this list is taken to drive the laser, so a new passive component
    // must be added here or its lasers count as moving. The search covers the laser and its
    // parents below the root, since a moving parent carries the laser along.
    static const std::vector<std::string> kStill = {
        "Transform",         "SpriteRenderer", "LineRenderer",     "MeshRenderer",
        "MeshFilter",        "BoxCollider2D",  "CircleCollider2D", "PolygonCollider2D",
        "CapsuleCollider2D", "Rigidbody2D",    "AudioSource",      "SkeletonAnimation",
        kLaserType,          kObstacleType};
    for (GameObject* o = laser; o && o != root; o = o->parentObject())
        for (auto& c : o->components()) {
            std::string type = c->typeName();
            if (std::find(kStill.begin(), kStill.end(), type) != kStill.end()) continue;
            // The first driving component found, from the laser upwards, decides between the two
            // rows.
            return type.find("Rot") != std::string::npos ? "rotating lasers" : "moving lasers";
        }
    return "";
}

// The names returned must equal entries of MechanicNames, because CountPieces matches them as text
// and a differing name would be counted nowhere. Kinds without a row, such as "Door", give null.
const char* MechanicOf(const std::string& kind, Mode mode) {
    static const std::map<std::string, const char*> kDraw = {
        {"Male", "characters"},  {"Female", "characters"},   {"ToiletBoth", "Both toilets"},
        {"Wall", "walls"},       {"Trap", "traps"},          {"Car", "cars"},
        {"Monster", "monsters"}, {"Switch", "switch doors"}, {"Gold", "gold"}};
    static const std::map<std::string, const char*> kRope = {
        {"Laser", "lasers"},       {"Obstacle", "obstacles"}, {"Trap", "traps"},
        {"Gold", "gold"},          {"Car", "draw hazards"},   {"Monster", "draw hazards"},
        {"Switch", "draw hazards"}};
    const auto& table = mode == Mode::DrawPee ? kDraw : kRope;
    auto it = table.find(kind);
    return it == table.end() ? nullptr : it->second;
}
}  // namespace

// An unknown name gives 0, just like a mechanic the level does not use.
int LevelInspection::Mechanic(const std::string& name) const {
    for (const auto& [mechanic, count] : mechanics)
        if (mechanic == name) return count;
    return 0;
}

// Reads the layer mask out of the scene's JSON, so the scene need not be built. The search covers
// components of the root objects, not of their children.
std::optional<int> LevelInspector::GameBlockingLayers() {
    auto scene = Resources::LoadJson("Scenes/Game");
    if (scene)
        for (const json& root : scene->value("roots", json::array()))
            for (const json& component : root.value("components", json::array()))
                if (component.value("type", "") == "GameManager") {
                    const json fields = component.value("fields", json::object());
                    // A GameManager without this field does not end the search; one whose field
                    // lacks a value gives an empty mask.
                    if (fields.contains("layerBlockLine"))
                        return fields["layerBlockLine"].value("value", 0);
                }
    Debug::LogError("Scenes/Game: no GameManager with layerBlockLine");
    return std::nullopt;
}

// This order is also the order of `mechanics` in every inspection, as Blank fills it from here.
// The moving and rotating lasers, narrow passages and homes on the left are counted by
// CountRopeExtras, the others by CountPieces.
const std::vector<std::string>& LevelInspector::MechanicNames(Mode mode) {
    static const std::vector<std::string> kDraw = {
        "characters", "Both toilets", "walls", "traps", "cars", "monsters", "switch doors", "gold"};
    static const std::vector<std::string> kRope = {
        "lasers", "moving lasers", "rotating lasers", "obstacles",        "narrow passages",
        "traps",  "gold",          "draw hazards",    "homes on the left"};
    return mode == Mode::DrawPee ? kDraw : kRope;
}

// Lists each mechanic with a zero, so that a level that fails to load still has the same rows as
// the others. The counting methods raise existing rows and add none.
LevelInspection LevelInspector::Blank(Mode mode, const std::string& path) {
    LevelInspection blank;
    blank.path = path;
    blank.mode = mode;
    for (const std::string& name : MechanicNames(mode))
        blank.mechanics.emplace_back(name, 0);
    return blank;
}

LevelInspection LevelInspector::Inspect(Mode mode, const std::string& path) const {
    std::vector<std::string> errors;
    std::optional<json> document;
    {
        // Covers the loading alone and ends with this block; InspectDocument sets up its own
        // capture for the rest.
        ErrorCapture capture(errors);
        document = Resources::LoadJson(path);
    }
    if (!document) {
        LevelInspection failed = Blank(mode, path);
        failed.problems = errors;
        return failed;
    }
    return InspectDocument(mode, path, *document);
}

// Builds the tree, wakes it in the scene, inspects it and removes it again. Load errors do not
// stop the inspection as long as Build still returns a tree, so one level can show both load
// errors and failed checks.
LevelInspection LevelInspector::InspectDocument(Mode mode, const std::string& path,
                                                const json& document) const {
    LevelInspection out = Blank(mode, path);
    std::vector<std::string> errors;
    // Declared after `errors`, so it is destroyed before the vector it writes to. It lives through
    // the checks and the removal too, so errors logged there, such as a bar that cannot be built,
    // also become problems of this level.
    ErrorCapture capture(errors);
    FieldErrors loadErrors;
    std::unique_ptr<GameObject> tree = PrefabLoader::Build(document, loadErrors);
    for (const std::string& line : loadErrors.lines)
        out.problems.push_back("does not load: " + line);
    if (tree) {
        // Woken in the scene so that its colliders are in the physics world; no frame runs.
        GameObject* root = GameObject::Attach(std::move(tree), nullptr);
        InspectLive(root, out);
        // Removed at once so that its colliders do not stay in the physics world for the next
        // level. The pointers in Pieces were local to InspectLive and are gone by now.
        DestroyQueue::DestroyNow(root);
    }
    for (const std::string& line : errors)
        out.problems.push_back("error while loading: " + line);
    return out;
}

void LevelInspector::InspectLive(GameObject* root, LevelInspection& out) const {
    const char* levelType =
        out.mode == Mode::DrawPee ? GameManager::kDrawLevelType : GameManager::kRopeLevelType;
    // The later steps use this component without a null check, so a root without it ends the
    // inspection here.
    if (!FindComponent(root, levelType)) {
        out.problems.push_back(std::string("no ") + levelType + " on the root");
        return;
    }
    // Means that the root is a level of the right mode; the checks below may still add problems.
    out.loaded = true;
    // Classified once, so that the layout, the counts and the position checks all work on the same
    // pieces.
    Pieces pieces = Classify(root);
    for (const Piece& piece : pieces)
        out.layout.Add(piece.kind, At(piece.object));
    CountPieces(pieces, out);
    CheckClearOfBar(pieces, out);
    if (out.mode == Mode::DrawPee)
        InspectDraw(root, pieces, out);
    else
        InspectRope(root, out);
}

void LevelInspector::InspectDraw(GameObject* root, const Pieces& pieces,
                                 LevelInspection& out) const {
    // FindComponent cannot return null here, as InspectLive has already checked the root.
    if (!ReferencedObject(FindComponent(root, GameManager::kDrawLevelType), "hintObj"))
        out.problems.push_back("no hint object (LevelController.hintObj)");
    CheckDistinctIds(root, out);
    CheckToiletsAdmitCharacters(root, out);
    // Gathered once for all pieces. Characters are tested against both lists, toilets against the
    // blocking one alone.
    std::vector<Collider2D*> blocking = BlockingColliders(root, out.mode);
    std::vector<Collider2D*> traps;
    for (Collider2D* c : root->GetComponentsInChildren<Collider2D>(false))
        if (c->enabled() && c->gameObject()->CompareTag("Trap")) traps.push_back(c);
    for (const Piece& piece : pieces) {
        bool character = piece.kind == "Male" || piece.kind == "Female";
        // rfind with position 0 is a prefix test, which accepts the toilet kinds whatever type
        // name follows.
        if (!character && piece.kind.rfind("Toilet", 0) != 0) continue;
        std::string label = piece.kind + " " + Quoted(piece.object);
        CheckStartsClear(piece.object, label, blocking, "inside blocking collider", out);
        if (character) CheckStartsClear(piece.object, label, traps, "on trap", out);
    }
}

void LevelInspector::CheckDistinctIds(GameObject* root, LevelInspection& out) {
    // Counted per ID so that a clash is reported once: IDs 1, 1, 2 give one problem, naming ID 1
    // and two characters.
    std::map<int, int> uses;
    auto characters = root->GetComponentsInChildren<CharacterController>(false);
    if (characters.empty()) out.problems.push_back("no character");
    for (CharacterController* c : characters)
        ++uses[c->ID];
    for (const auto& [id, count] : uses)
        if (count > 1)
            out.problems.push_back("character ID " + std::to_string(id) + " is used by " +
                                   std::to_string(count) + " characters");
}

// Each toilet takes one character, so every kind needs enough toilets that admit it and
// all together need enough toilets.
void LevelInspector::CheckToiletsAdmitCharacters(GameObject* root, LevelInspection& out) {
    int men = 0, women = 0;
    for (CharacterController* c : root->GetComponentsInChildren<CharacterController>(false))
        ++(c->eTypeCharacter == eTypeCharacter::Male ? men : women);
    int forMen = 0, forWomen = 0, forBoth = 0;
    for (Toilet* t : root->GetComponentsInChildren<Toilet>(false))
        ++(t->eTypeToilet == eTypeToilet::Both   ? forBoth
           : t->eTypeToilet == eTypeToilet::Male ? forMen
                                                 : forWomen);
    auto require = [&out](int characters, int toilets, const std::string& who) {
        if (characters > toilets)
            out.problems.push_back(std::to_string(characters) + " " + who + " but only " +
                                   std::to_string(toilets) + " toilets admit them");
    };
    // The total needs its own check because both sexes draw on the shared toilets. With two men,
    // one woman, one toilet for men and one for both, the men pass (2 of 2) and the woman passes
    // (1 of 1), but 3 characters face 2 toilets.
    require(men, forMen + forBoth, "Male characters");
    require(women, forWomen + forBoth, "Female characters");
    require(men + women, forMen + forWomen + forBoth, "characters");
}

void LevelInspector::InspectRope(GameObject* root, LevelInspection& out) const {
    Component* level = FindComponent(root, GameManager::kRopeLevelType);
    // Reports at most one fault per field. The target is returned even when it lacks the
    // component, so that its position is still checked; an unset field gives null.
    auto require = [&](const std::string& field, const char* component) -> GameObject* {
        GameObject* target = ReferencedObject(level, field);
        if (!target)
            out.problems.push_back("no " + field + " (RopeRescue.LevelController." + field + ")");
        else if (component && !FindComponent(target, component))
            out.problems.push_back(field + " " + Quoted(target) + " has no " + component);
        return target;
    };
    require("hint", nullptr);
    require("home", "HomeController");
    require("rope", nullptr);
    GameObject* goal = require("goal", "EndPoint");
    GameObject* character = require("character", kRopeCharacterType);
    GameObject* toilet = require("toilet", nullptr);
    // The tag is checked once the component is known to be there, so a wrong goal is not reported
    // twice.
    if (goal && FindComponent(goal, "EndPoint") && !goal->CompareTag("EndPoint"))
        out.problems.push_back("goal " + Quoted(goal) + " is not tagged EndPoint");
    std::vector<Collider2D*> blocking = BlockingColliders(root, out.mode);
    for (GameObject* piece : {goal, character, toilet})
        if (piece)
            CheckStartsClear(piece, Quoted(piece), blocking, "inside blocking collider", out);
    CountRopeExtras(root, level, out);
}

// Doors and the rope toilet are known by the references that point at them, not by a component of
// their own, so these landmarks must be gathered before any object is classified.
LevelInspector::Pieces LevelInspector::Classify(GameObject* root) const {
    Landmarks landmarks;
    for (SwitchDoor* s : root->GetComponentsInChildren<SwitchDoor>(false))
        if (GameObject* door = ReferencedObject(s, "door")) landmarks.doors.push_back(door);
    // A draw level has no such component on its root, and the rope toilet then stays unset.
    if (Component* level = FindComponent(root, GameManager::kRopeLevelType))
        landmarks.ropeToilet = ReferencedObject(level, "toilet");
    Pieces pieces;
    // Starts at the children, so the root itself does not become a piece.
    for (auto& child : root->children())
        ClassifyTree(child.get(), landmarks, pieces);
    return pieces;
}

// A piece is classified as a whole: nothing below it counts again.
void LevelInspector::ClassifyTree(GameObject* object, const Landmarks& landmarks,
                                  Pieces& out) const {
    // An object without a kind is treated as a mere group and its children are searched, whereas a
    // recognised piece ends the descent.
    if (!object->activeInHierarchy()) return;
    std::string kind = KindOf(object, landmarks);
    if (!kind.empty()) {
        out.push_back({kind, object});
        return;
    }
    for (auto& child : object->children())
        ClassifyTree(child.get(), landmarks, out);
}

// The first test that matches decides, so the specific kinds must stay ahead of the general ones:
// a car with a collider on a blocking layer is a "Car", not a "Wall". An empty result means the
// object is no piece.
std::string LevelInspector::KindOf(GameObject* object, const Landmarks& landmarks) const {
    if (auto* c = object->GetComponent<CharacterController>())
        return c->eTypeCharacter == eTypeCharacter::Male ? "Male" : "Female";
    if (auto* t = object->GetComponent<Toilet>())
        return std::string("Toilet") +
               EnumNames<eTypeToilet>::names[static_cast<int>(t->eTypeToilet)];
    static const std::vector<std::pair<const char*, const char*>> kByComponent = {
        {kRopeCharacterType, "Character"},
        {"HomeController", "Home"},
        {"EndPoint", "Goal"},
        {kLaserType, "Laser"},
        {kObstacleType, "Obstacle"},
        {"Car", "Car"},
        {"Monster", "Monster"},
        {"SwitchDoor", "Switch"}};
    for (const auto& [type, kind] : kByComponent)
        if (FindComponent(object, type)) return kind;
    if (object == landmarks.ropeToilet) return "Toilet";
    // Must come before the wall test, or a door with a blocking collider would be counted among
    // the walls.
    if (std::find(landmarks.doors.begin(), landmarks.doors.end(), object) != landmarks.doors.end())
        return "Door";
    if (object->CompareTag("ToiletGold")) return "Gold";
    // Traps and walls need a collider on the object itself. An object tagged Trap without one is
    // treated as a group, and its children are looked at instead.
    auto* collider = object->GetComponent<Collider2D>();
    if (collider && object->CompareTag("Trap")) return "Trap";
    if (collider && Blocks(collider)) return "Wall";
    return "";
}

// A disabled collider does not block, whatever its layer.
bool LevelInspector::Blocks(Collider2D* collider) const {
    return collider->enabled() &&
           LayerMask(blockingLayers_).Contains(collider->gameObject()->layer());
}

// In a rope level each enabled collider on or below an obstacle blocks too, whatever its layer. In
// a draw level `obstacles` stays empty, so the layer mask alone decides.
std::vector<Collider2D*> LevelInspector::BlockingColliders(GameObject* root, Mode mode) const {
    std::vector<GameObject*> obstacles;
    if (mode == Mode::RopeRescue)
        ForEachActive(root, [&obstacles](GameObject* o) {
            if (FindComponent(o, kObstacleType)) obstacles.push_back(o);
        });
    auto wrapsRope = [&obstacles](Collider2D* c) {
        return std::any_of(obstacles.begin(), obstacles.end(), [c](GameObject* obstacle) {
            return IsAncestorOrSelf(obstacle, c->gameObject());
        });
    };
    std::vector<Collider2D*> blocking;
    for (Collider2D* c : root->GetComponentsInChildren<Collider2D>(false))
        if (Blocks(c) || (c->enabled() && wrapsRope(c))) blocking.push_back(c);
    return blocking;
}

void LevelInspector::CheckStartsClear(GameObject* object, const std::string& label,
                                      const std::vector<Collider2D*>& colliders, const char* what,
                                      LevelInspection& out) {
    // Tests the object's position as a single point, not its whole shape. The piece's own
    // colliders are left out, since it would otherwise be reported as starting inside itself. Each
    // other collider over the point adds its own problem.
    for (Collider2D* c : colliders)
        if (!IsAncestorOrSelf(object, c->gameObject()) && c->OverlapPoint(At(object)))
            out.problems.push_back(label + " starts " + what + " " + Quoted(c->gameObject()));
}

namespace {
// What a piece occupies: its colliders' bounds, or its position when it has none.
Rect AreaOf(GameObject* piece) {
    // Stays empty until the first enabled collider, so that the union does not start from a
    // rectangle at the origin.
    std::optional<Rect> area;
    for (Collider2D* c : piece->GetComponentsInChildren<Collider2D>(false)) {
        if (!c->enabled()) continue;
        Rect b = c->bounds();
        area = area ? Rect::MinMaxRect(
                          std::min(area->xMin(), b.xMin()), std::min(area->yMin(), b.yMin()),
                          std::max(area->xMax(), b.xMax()), std::max(area->yMax(), b.yMax()))
                    : b;
    }
    Vector2 at = At(piece);
    return area ? *area : Rect(at.x, at.y, 0.0f, 0.0f);
}

// A piece with no size is tested as a point, the others by the overlap of the two rectangles.
bool Covers(const Rect& button, const Rect& piece) {
    return piece.width == 0.0f && piece.height == 0.0f ? button.Contains(Vector2(piece.x, piece.y))
                                                       : button.Overlaps(piece);
}
}  // namespace

// Lays the bar out anew for each screen, because the buttons cover different parts of the world at
// each size. A piece hidden on both screens is reported for both. If the bar cannot be built there
// are no buttons to test, and the error it logs reaches the problems through the capture in
// InspectDocument.
void LevelInspector::CheckClearOfBar(const Pieces& pieces, LevelInspection& out) {
    for (auto [width, height] : kScreens) {
        const std::string screen = std::to_string(width) + "x" + std::to_string(height);
        for (const BarButton& button : BarCover::Buttons(width, height))
            for (const Piece& piece : pieces)
                if (Covers(button.world, AreaOf(piece.object)))
                    out.problems.push_back(piece.kind + " " + Quoted(piece.object) +
                                           " lies under the in-game bar's " + button.name + " at " +
                                           screen);
    }
}

void LevelInspector::CountPieces(const Pieces& pieces, LevelInspection& out) {
    // The comparison adds 1 to the row whose name matches and 0 to the rest. Kinds without a
    // mechanic are passed over.
    for (const Piece& piece : pieces)
        if (const char* mechanic = MechanicOf(piece.kind, out.mode))
            for (auto& [name, count] : out.mechanics)
                count += name == mechanic;
}

// Adds what the pieces alone do not show: laser motion, gaps between obstacles and the side of the
// home. It walks all active objects, including those below a classified piece.
void LevelInspector::CountRopeExtras(GameObject* root, Component* level, LevelInspection& out) {
    std::vector<GameObject*> obstacles;
    std::map<std::string, int> extras;
    ForEachActive(root, [&](GameObject* o) {
        if (FindComponent(o, kObstacleType)) obstacles.push_back(o);
        if (FindComponent(o, kLaserType)) {
            // A driven laser gets this row in addition to its count under "lasers".
            std::string motion = LaserMotion(o, root);
            if (!motion.empty()) ++extras[motion];
        }
    });
    // Takes each pair of obstacles once and counts pairs, not places: three obstacles close
    // together give up to 3, and a pair that is narrow at several spots gives 1.
    for (size_t i = 0; i < obstacles.size(); ++i)
        for (size_t j = i + 1; j < obstacles.size(); ++j)
            extras["narrow passages"] += ObstacleGap(obstacles[i], obstacles[j]) < kNarrowPassage;
    // A flag rather than a number of homes, so the row holds 0 or 1.
    extras["homes on the left"] = BoolField(level, "dirLeftCharacter");
    for (auto& [name, count] : out.mechanics)
        if (auto it = extras.find(name); it != extras.end()) count += it->second;
}
