// Level inspection: the shipped levels pass, and a scratch level built from the shipped prefabs
// shows each fault the game would trip over as one problem naming the pieces involved.
#include "tools/levels/inspection/LevelInspector.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "game/core/GameManager.h"
#include "tests/engine/scene/SceneFixture.h"

using json = nlohmann::json;

namespace {
// Assembles a small draw level as a JSON document and hands it to the inspector, which answers
// with a list of problems, counts of mechanics and a layout. The unspoiled document must give no
// problem; each fault case then changes a new copy in one respect and must give exactly one
// problem containing the expected words. The cases reach into the document by child index, so the
// Child enum and the order of the children have to agree. The first ten shipped levels go through
// the same inspector by path.
json Piece(const std::string& name, const std::string& prefab, float x, float y) {
    return {{"name", name}, {"prefab", prefab}, {"transform", {{"position", {x, y, 0}}}}};
}

// The type doubles as node name and prefab name, which is why problems read "Male 'Male'". The
// controller is the node's first component entry, where the DuplicateId case finds the ID.
json Character(const std::string& type, int id, float x, float y) {
    json node = Piece(type, "Level/Pieces/" + type, x, y);
    node["components"] = {{{"type", "CharacterController"}, {"fields", {{"ID", id}}}}};
    return node;
}

// Two characters, a Both toilet, a wall between and a hint.
json ScratchDrawLevel() {
    // The wall has no transform and sits at the origin, covering x from -1 to 1 and y from -0.2 to
    // 0.2, well away from the characters at y = -2.5 and the toilets at 2.5. The Both toilet
    // leaves the Male a place while the Female has one of her own.
    return {{"name", "Scratch"},
            {"components", {{{"type", "LevelController"}, {"fields", {{"hintObj", "Hints"}}}}}},
            {"children",
             {Character("Male", 0, -1, -2.5f),
              Character("Female", 1, 1, -2.5f),
              Piece("ToiletBoth", "Level/Pieces/ToiletBoth", -1, 2.5f),
              Piece("ToiletFemale", "Level/Pieces/ToiletFemale", 1, 2.5f),
              {{"name", "Wall"},
               {"layer", 10},
               {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {2, 0.4}}}}}}}},
              {{"name", "Hints"}}}}};
}

// Indexes into the children of ScratchDrawLevel, in the same order. Erasing a child shifts those
// behind it, so a case that erases must not use a later index afterwards.
enum Child { kMale, kFemale, kToiletBoth, kToiletFemale, kWall };

// Replaces the whole transform, and creates one on a node that has none, such as the wall.
void MoveTo(json& node, float x, float y) {
    node["transform"] = {{"position", {x, y, 0}}};
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The problem is a fragment to be found in the message, not the full text.
struct FaultCase {
    const char* name;
    std::function<void(json&)> spoil;
    const char* problem;
};
}  // namespace

class LevelInspectorTest : public SceneTest {
protected:
    // If the game's layers cannot be read the mask is 0 and nothing blocks, so the wall cases fail
    // instead of the fixture throwing.
    LevelInspector inspector{LevelInspector::GameBlockingLayers().value_or(0)};
};

TEST_F(LevelInspectorTest, TheFirstShippedDrawLevelsHaveNoProblem) {
    for (int n = 1; n <= 10; ++n) {
        LevelInspection level =
            inspector.Inspect(Mode::DrawPee, GameManager::LevelPath(Mode::DrawPee, n));
        EXPECT_TRUE(level.loaded) << level.path;
        // Comparing with an empty list, rather than asking whether it is empty, prints the
        // problems found when the check fails.
        EXPECT_EQ(level.problems, std::vector<std::string>{}) << level.path;
        EXPECT_GE(level.Mechanic("characters"), 1) << level.path;
    }
}

TEST_F(LevelInspectorTest, ASoundLevelHasNoProblemAndCountsItsPieces) {
    LevelInspection level = inspector.InspectDocument(Mode::DrawPee, "Scratch", ScratchDrawLevel());
    EXPECT_EQ(level.problems, std::vector<std::string>{});
    EXPECT_EQ(level.Mechanic("characters"), 2);
    EXPECT_EQ(level.Mechanic("Both toilets"), 1);
    EXPECT_EQ(level.Mechanic("walls"), 1);
    EXPECT_EQ(level.Mechanic("traps"), 0);
    // Two characters, two toilets and the wall; the hint is not a piece.
    EXPECT_EQ(level.layout.pieces().size(), 5u);
}

class LevelFaultTest : public LevelInspectorTest,
                       public ::testing::WithParamInterface<FaultCase> {};

TEST_P(LevelFaultTest, IsReportedOnce) {
    json document = ScratchDrawLevel();
    GetParam().spoil(document);
    LevelInspection level = inspector.InspectDocument(Mode::DrawPee, "Scratch", document);
    // Stops the test here when the list is empty, so that the first entry is not read below. A
    // second problem fails it too: one fault must not be reported under several rules.
    ASSERT_EQ(level.problems.size(), 1u) << ::testing::PrintToString(level.problems);
    EXPECT_NE(level.problems[0].find(GetParam().problem), std::string::npos) << level.problems[0];
}

// Positions are chosen so that a moved piece breaks one rule only. The wall moved to (2.3, 2.55),
// for example, starts at x = 1.3 and so stays clear of the toilet at x = 1.
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelFaultTest,
    ::testing::Values(
        FaultCase{"DuplicateId",
                  [](json& d) { d["children"][kFemale]["components"][0]["fields"]["ID"] = 0; },
                  "character ID 0 is used by 2 characters"},
        FaultCase{"NoToiletAdmitsHer",
                  [](json& d) {
                      // Both toilets have to change, since either of them would admit the Female.
                      // The Male still has a place, so the one complaint is about her.
                      d["children"][kToiletBoth]["prefab"] = "Level/Pieces/ToiletMale";
                      d["children"][kToiletFemale]["prefab"] = "Level/Pieces/ToiletMale";
                  },
                  "1 Female characters but only 0 toilets admit them"},
        FaultCase{"OneToiletForTwo", [](json& d) { d["children"].erase(kToiletFemale); },
                  "2 characters but only 1 toilets admit them"},
        FaultCase{"CharacterInsideAWall", [](json& d) { MoveTo(d["children"][kMale], 0.5f, 0); },
                  "Male 'Male' starts inside blocking collider 'Wall'"},
        FaultCase{"ToiletInsideAWall",
                  [](json& d) { MoveTo(d["children"][kToiletBoth], -0.5f, 0.1f); },
                  "ToiletBoth 'ToiletBoth' starts inside blocking collider 'Wall'"},
        FaultCase{"CharacterOnATrap",
                  [](json& d) {
                      // Off the wall layer the box no longer blocks, so standing at x = 0.9,
                      // inside its right edge at 1, is judged as a trap and not as a wall.
                      d["children"][kWall]["layer"] = 0;
                      d["children"][kWall]["tag"] = "Trap";
                      MoveTo(d["children"][kFemale], 0.9f, 0);
                  },
                  "Female 'Female' starts on trap 'Wall'"},
        // The bar's right column, laid out as shipped: the wall reaches under the skip
        // button on the reference screen; on a tall one the camera shows more above, so a
        // piece high up meets the hint button there only.
        FaultCase{"WallUnderTheSkipButton",
                  [](json& d) { MoveTo(d["children"][kWall], 2.3f, 2.55f); },
                  "Wall 'Wall' lies under the in-game bar's SkipBtn at 1080x1920"},
        FaultCase{"TrapUnderTheHintButtonOnATallScreen",
                  [](json& d) {
                      // Appended behind the hint, which leaves the indexes in Child valid.
                      d["children"].push_back(
                          {{"name", "Spikes"},
                           {"tag", "Trap"},
                           {"transform", {{"position", {2.24, 4.9, 0}}}},
                           {"components",
                            {{{"type", "CircleCollider2D"},
                              {"fields", {{"isTrigger", true}, {"radius", 0.1}}}}}}});
                  },
                  "Trap 'Spikes' lies under the in-game bar's HintBtn at 1080x2400"},
        FaultCase{"NoHint", [](json& d) { d["components"][0]["fields"].erase("hintObj"); },
                  "no hint object"},
        FaultCase{"UnresolvedReference",
                  [](json& d) { d["components"][0]["fields"]["hintObj"] = "Nowhere"; },
                  "does not load"},
        FaultCase{"NoReferee", [](json& d) { d["components"] = json::array(); },
                  "no LevelController on the root"}),
    [](const auto& info) { return std::string(info.param.name); });
