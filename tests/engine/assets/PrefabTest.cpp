// Prefab loading, references, instantiation and the classes of bad asset.
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/JsonUtility.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "tests/engine/assets/AssetFixture.h"

namespace {
// Covers the way from prefab JSON to live objects with one test component, Door, whose fields span
// the kinds a prefab can set: number, enum, colour, references and a list of structs. The tests
// write JSON into the scratch folder, load it as a template and inspect an instance, or expect a
// logged error that names the resource and the place in the JSON. JsonUtility reads through the
// same Visit() functions but is looser, as it skips members it does not know.
enum class Side { Left, Right };
}
// The names stand in the order of the enumerators; these are the words a prefab uses, so \"Right\"
// loads as Side::Right and \"Up\" is an error.
LOODASH_ENUM_NAMES(Side, "Left", "Right");

namespace {
// Serves both as an element of Door's route and as a plain target for JsonUtility, since it needs
// nothing but Visit().
struct Waypoint {
    Vector2 at;
    float wait = 0;
    void Visit(FieldVisitor& v) {
        v("at", at);
        v("wait", wait);
    }
};

// Prefabs refer to it as \"TestDoor\", not by its class name. The strings in Visit() are the JSON
// keys, and they also appear in the error paths the tests expect.
class Door : public Behaviour {
    LOODASH_COMPONENT("TestDoor")
public:
    float speed = 1.0f;
    Side side = Side::Left;
    Color tint = Color::white();
    Ref<GameObject> target;
    Ref<Door> partner;
    std::vector<Waypoint> route;
    bool opened = false;  // runtime state
    // Tells three outcomes apart: -1 if Awake() did not run, 1 if it ran before the fields were
    // set, and 4 for the speed in kRoom. It is left out of Visit(), so no prefab can set it.
    int awakeSpeedSeen = -1;
    void Awake() override { awakeSpeedSeen = static_cast<int>(speed); }
    void Visit(FieldVisitor& v) override {
        v("speed", speed);
        v("side", side);
        v("tint", tint);
        v("target", target);
        v("partner", partner);
        v("route", route);
        // Registered as state, which a prefab may not set, as the StateSet case shows, but which
        // is carried over when a live object is copied.
        v.state("opened", opened);
    }
};
LOODASH_REGISTER_COMPONENT(Door);

// References are paths from the prefab's root: \"Inner/Knob\" names an object, \"Inner\" the Door
// on that child, and \"\" the root itself. The inner door is both inactive and disabled, so that
// each flag can be checked, and the two doors point at each other, so neither can be resolved
// before both exist.
const char* kRoom = R"({
  "name": "Room", "tag": "Level", "layer": 3,
  "transform": {"position": [1, 2], "rotation": 90, "scale": [2, 2, 1]},
  "components": [{"type": "TestDoor", "fields": {
      "speed": 4, "side": "Right", "tint": "#FF000080", "target": "Inner/Knob",
      "partner": "Inner", "route": [{"at": [1, 1], "wait": 0.5}, {"at": [2, 0]}]}}],
  "children": [
    {"name": "Inner", "active": false,
     "components": [{"type": "TestDoor", "enabled": false, "fields": {"partner": ""}}],
     "children": [{"name": "Knob"}]}
  ]
})";
}  // namespace

class PrefabTest : public AssetTest {};

TEST_F(PrefabTest, LoadsTreeFieldsAndReferences) {
    Write("Rooms/Room", kRoom);
    GameObject* tpl = Resources::LoadPrefab("Rooms/Room");
    ASSERT_NE(tpl, nullptr);
    EXPECT_FALSE(tpl->activeInHierarchy());  // templates never wake
    GameObject* room = Instantiate(tpl);
    ASSERT_NE(room, nullptr);
    auto* door = room->GetComponent<Door>();
    EXPECT_EQ(door->awakeSpeedSeen, 4);  // fields are set before Awake
    EXPECT_EQ(room->tag(), "Level");
    EXPECT_EQ(room->layer(), 3);
    EXPECT_NEAR(room->transform()->eulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(door->side, Side::Right);
    // The colour's last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(door->tint.a, 128 / 255.0f, 1e-6f);
    ASSERT_EQ(door->route.size(), 2u);
    EXPECT_EQ(door->route[0].wait, 0.5f);
    // Find() has to reach Inner even though it is inactive.
    GameObject* inner = room->transform()->Find("Inner")->gameObject();
    EXPECT_EQ(door->target.get(), room->transform()->Find("Inner/Knob")->gameObject());
    EXPECT_EQ(door->partner.get(), inner->GetComponent<Door>());
    EXPECT_EQ(inner->GetComponent<Door>()->partner.get(), door);  // "" is the root
    EXPECT_FALSE(inner->activeSelf());
    EXPECT_FALSE(inner->GetComponent<Door>()->enabled());
}

TEST_F(PrefabTest, InstantiatingALiveObjectRepointsInnerReferencesAndKeepsOuterOnes) {
    Write("Rooms/Room", kRoom);
    GameObject* first = Instantiate(Resources::LoadPrefab("Rooms/Room"));
    GameObject* outside = GameObject::Create("Outside");
    // Replaces the reference to the inner knob with an object outside the tree, so the door now
    // holds one reference of each kind: `partner` inside and `target` outside.
    first->GetComponent<Door>()->target = outside;
    first->GetComponent<Door>()->opened = true;
    GameObject* second = Instantiate(first, Vector3(5, 5, 0), Quaternion::identity());
    auto* copy = second->GetComponent<Door>();
    // The partner must be the copy's own Inner; a plain copy of the reference would still lead
    // into the first room.
    EXPECT_EQ(copy->partner.get(),
              second->transform()->Find("Inner")->gameObject()->GetComponent<Door>());
    EXPECT_EQ(copy->target.get(), outside);
    EXPECT_TRUE(copy->opened);
    // The position passed in wins over the [1, 2] that the prefab gives.
    EXPECT_EQ(second->transform()->position(), Vector3(5, 5, 0));
}

// `expected` is a part of the error line, so a case can pin the exact place in the JSON, the
// reason, or both.
struct BadAsset {
    const char* name;
    const char* text;
    const char* expected;
};

class BadAssetTest : public AssetTest, public ::testing::WithParamInterface<BadAsset> {};

TEST_P(BadAssetTest, IsReportedWithPathAndLoadsNothing) {
    Write("Bad/Thing", GetParam().text);
    EXPECT_EQ(Resources::LoadPrefab("Bad/Thing"), nullptr);
    ASSERT_FALSE(Debug::errors().empty());
    // The first error is the one judged, so the real cause has to be logged before anything that
    // follows from it.
    const std::string& line = Debug::errors().front();
    EXPECT_NE(line.find("Bad/Thing"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().expected), std::string::npos) << line;
}

// The SelfInclude case works only because its text names \"Bad/Thing\", the very resource the test
// writes it to. BadEnum checks the place alone and leaves the wording open.
INSTANTIATE_TEST_SUITE_P(
    Classes, BadAssetTest,
    ::testing::Values(
        BadAsset{"UnknownType", R"({"components": [{"type": "Nope"}]})",
                 "/components/0/type: unknown component type"},
        BadAsset{"UnknownField", R"({"components": [{"type": "TestDoor", "fields": {"sped": 1}}]})",
                 "/components/0/fields/sped: unknown field"},
        BadAsset{"WrongValue",
                 R"({"components": [{"type": "TestDoor", "fields": {"speed": "fast"}}]})",
                 "/components/0/fields/speed: expected a number"},
        BadAsset{"BadEnum", R"({"components": [{"type": "TestDoor", "fields": {"side": "Up"}}]})",
                 "/components/0/fields/side"},
        BadAsset{"Unresolved",
                 R"({"components": [{"type": "TestDoor", "fields": {"target": "Ghost"}}]})",
                 "unresolved reference 'Ghost'"},
        BadAsset{"StateSet",
                 R"({"components": [{"type": "TestDoor", "fields": {"opened": true}}]})",
                 "runtime state"},
        BadAsset{"NotJson", R"({"name": )", "not valid JSON"},
        BadAsset{"SelfInclude", R"({"children": [{"prefab": "Bad/Thing"}]})", "includes itself"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefabTest, MissingResourceAndUnsafePathAreErrors) {
    EXPECT_EQ(Resources::LoadPrefab("Nowhere/Thing"), nullptr);
    EXPECT_EQ(Resources::LoadPrefab("../etc/passwd"), nullptr);
    // Exactly one error per failed load. The second path climbs out of the resource folder with
    // \"..\" and must be refused as a path, hence the check for \"not valid\".
    ASSERT_EQ(Debug::errors().size(), 2u);
    EXPECT_NE(Debug::errors()[1].find("not valid"), std::string::npos);
}

TEST_F(PrefabTest, PlacementsTheWorldCannotHoldAreErrorsNamingAssetAndPlace) {
    // 1e300 and 1e39 are valid JSON numbers but exceed a float's largest value, about 3.4e38.
    // -200000 fits a float easily, so it is refused by a limit on positions. JSON has no NaN
    // literal, so the last case tries it as a string.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"position": [1e300, 0]})", "/children/0/transform/position"},
        {R"({"position": [0, -200000]})", "/children/0/transform/position"},
        {R"({"scale": [1, 1e39, 1]})", "/children/0/transform/scale"},
        {R"({"position": ["NaN", 0]})", "/children/0/transform/position"}};
    for (const auto& [transform, place] : cases) {
        Debug::Clear();
        // The cases reuse one resource name with new text, so what was loaded before is dropped
        // along with the old errors.
        Resources::Clear();
        // The bad transform sits on a child, so the reported place must include /children/0 and
        // not just the transform.
        Write("Rooms/Far",
              std::string(R"({"name": "Far", "children": [{"name": "Lost", "transform": )") +
                  transform + "}]}");
        Resources::LoadPrefab("Rooms/Far");
        ASSERT_FALSE(Debug::errors().empty()) << transform;
        EXPECT_NE(Debug::errors()[0].find("Rooms/Far"), std::string::npos) << Debug::errors()[0];
        EXPECT_NE(Debug::errors()[0].find(place), std::string::npos) << Debug::errors()[0];
    }
}

TEST_F(PrefabTest, NestedPrefabTakesOverrides) {
    Write("Parts/Door",
          R"({"name": "Door", "components": [{"type": "TestDoor", "fields": {"speed": 2}}]})");
    Write("Rooms/Hall", R"({"name": "Hall", "children": [
        {"prefab": "Parts/Door", "name": "LeftDoor", "transform": {"position": [3, 0]},
         "components": [{"type": "TestDoor", "fields": {"speed": 7, "target": ""}}]}]})");
    GameObject* hall = Instantiate(Resources::LoadPrefab("Rooms/Hall"));
    ASSERT_NE(hall, nullptr);
    Transform* left = hall->transform()->Find("LeftDoor");
    ASSERT_NE(left, nullptr);
    auto doors = left->gameObject()->GetComponents<Door>();
    // One door, not two: the override with the same type changes the nested prefab's component
    // instead of adding another.
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors[0]->speed, 7.0f);
    // An empty path written in the outer prefab means the outer root, so the target is the hall
    // and not LeftDoor.
    EXPECT_EQ(doors[0]->target.get(), hall);
    EXPECT_EQ(left->localPosition(), Vector3(3, 0, 0));
}

// An unknown member is skipped here, while in a prefab it is an error. A known member of the wrong
// type still fails and is named by its path, and so does a document whose top level is not an
// object.
TEST_F(PrefabTest, JsonUtilityFillsKnownFieldsAndIgnoresOthers) {
    Waypoint w;
    EXPECT_TRUE(JsonUtility::FromJsonOverwrite(R"({"at": [4, 5], "extra": 1})", w));
    EXPECT_EQ(w.at, Vector2(4, 5));
    std::string error;
    EXPECT_FALSE(JsonUtility::FromJsonOverwrite(R"({"wait": "soon"})", w, &error));
    EXPECT_NE(error.find("/wait"), std::string::npos);
    EXPECT_FALSE(JsonUtility::FromJsonOverwrite("[1, 2]", w));
}

// The unknown \"note\" lies inside a list element, so the tolerance has to be passed down through
// the vector to each Waypoint and not stop at the top level.
TEST_F(PrefabTest, JsonUtilityIgnoresUnknownMembersOfNestedObjectsToo) {
    struct Route {
        std::vector<Waypoint> stops;
        void Visit(FieldVisitor& v) { v("stops", stops); }
    } route;
    EXPECT_TRUE(
        JsonUtility::FromJsonOverwrite(R"({"stops": [{"at": [1, 2], "note": "x"}]})", route));
    ASSERT_EQ(route.stops.size(), 1u);
    EXPECT_EQ(route.stops[0].at, Vector2(1, 2));
}
