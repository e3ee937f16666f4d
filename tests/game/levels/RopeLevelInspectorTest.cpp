// Rope level inspection on a scratch level built from the shipped rope prefabs: the prefabs the
// level controller must reach, pieces clear of the obstacles the rope wraps, and the
// mechanics counted (two obstacles close together make a narrow passage).
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tools/levels/inspection/LevelInspector.h"

using json = nlohmann::json;

namespace {
// Assembles a rope level as a JSON document whose controller refers to its pieces by node name,
// and passes it to the inspector in rope mode. The sound document must give no problem and the
// expected counts of mechanics; each fault case changes a new copy in one respect and must give
// one problem containing the expected words. As the cases address children by index, the Child
// enum has to follow the order in the document.
json Piece(const std::string& name, float x, float y) {
    return {{"name", name},
            {"prefab", "RopeRescue/Pieces/" + name},
            {"transform", {{"position", {x, y, 0}}}}};
}

// Both obstacles share one prefab, so the name is replaced to let a problem say which of them is
// meant.
json Obstacle(const std::string& name, float x, float y) {
    json node = Piece("Obstacle", x, y);
    node["name"] = name;
    return node;
}

// Every field that names a piece must match a child's name exactly. The obstacles stand at x =
// -0.8 and 0.5, 1.3 apart from centre to centre, and the other pieces keep clear of them.
json ScratchRopeLevel() {
    return {{"name", "Scratch"},
            {"components",
             {{{"type", "RopeRescue.LevelController"},
               {"fields",
                {{"dirLeftCharacter", true},
                 {"home", "Home"},
                 {"rope", "Rope"},
                 {"goal", "Goal"},
                 {"character", "Character"},
                 {"toilet", "Toilet"},
                 {"hint", "Hint"}}}}}},
            {"children",
             {Piece("Home", -1.8f, 2),
              Piece("Goal", 1.4f, -2),
              Piece("Toilet", 2.2f, -2),
              Obstacle("Left", -0.8f, 0),
              Obstacle("Right", 0.5f, 0),
              Piece("Character", -1.9f, 0.5f),
              Piece("Rope", 0, 0),
              {{"name", "Hint"}}}}};
}

// Indexes into the children of ScratchRopeLevel. The children after the second obstacle have no
// entry here; a new one must keep the order.
enum Child { kHome, kGoal, kToilet, kLeft, kRight };

// The case edits the document in place, and the problem is a fragment of the message expected from
// it.
struct RopeFaultCase {
    const char* name;
    std::function<void(json&)> spoil;
    const char* problem;
};

// The case's name, so the test list does not depend on where its pointers point.
void PrintTo(const RopeFaultCase& c, std::ostream* out) {
    *out << c.name;
}
}  // namespace

class RopeLevelInspectorTest : public SceneTest {
protected:
    LevelInspection Inspect(const json& document) const {
        return inspector.InspectDocument(Mode::RopeRescue, "Scratch", document);
    }
    // Without readable layer settings the mask is 0, and the case with the toilet inside an
    // obstacle would then fail.
    LevelInspector inspector{LevelInspector::GameBlockingLayers().value_or(0)};
};

TEST_F(RopeLevelInspectorTest, ASoundLevelHasNoProblemAndCountsItsMechanics) {
    LevelInspection level = Inspect(ScratchRopeLevel());
    EXPECT_EQ(level.problems, std::vector<std::string>{});
    EXPECT_EQ(level.Mechanic("obstacles"), 2);
    EXPECT_EQ(level.Mechanic("narrow passages"), 1);  // 0.3 units between the two squares
    EXPECT_EQ(level.Mechanic("homes on the left"), 1);
    // A mechanic that does not occur counts as 0.
    EXPECT_EQ(level.Mechanic("lasers"), 0);
}

TEST_F(RopeLevelInspectorTest, ObstaclesFarApartLeaveNoNarrowPassage) {
    json document = ScratchRopeLevel();
    // The centres are now 2.3 apart. Squares one unit wide, as the 0.3 gap at a distance of 1.3
    // implies, leave 1.3 units between them, too much for a narrow passage.
    document["children"][kRight]["transform"]["position"] = {1.5f, 0, 0};
    EXPECT_EQ(Inspect(document).Mechanic("narrow passages"), 0);
}

class RopeFaultTest : public RopeLevelInspectorTest,
                      public ::testing::WithParamInterface<RopeFaultCase> {};

TEST_P(RopeFaultTest, IsReportedOnce) {
    json document = ScratchRopeLevel();
    GetParam().spoil(document);
    LevelInspection level = Inspect(document);
    // Ends the test when nothing was reported, before the first entry is read.
    ASSERT_EQ(level.problems.size(), 1u) << ::testing::PrintToString(level.problems);
    EXPECT_NE(level.problems[0].find(GetParam().problem), std::string::npos) << level.problems[0];
}

// The goal is broken in three ways: no reference at all, a reference to a piece that exists but
// has no EndPoint, and the right piece with the wrong tag. Without a controller there must be one
// problem, not a further one for each field that went with it.
INSTANTIATE_TEST_SUITE_P(
    Faults, RopeFaultTest,
    ::testing::Values(
        RopeFaultCase{"NoGoal", [](json& d) { d["components"][0]["fields"].erase("goal"); },
                      "no goal (RopeRescue.LevelController.goal)"},
        RopeFaultCase{"GoalIsNotAnEndPoint",
                      [](json& d) { d["components"][0]["fields"]["goal"] = "Toilet"; },
                      "goal 'Toilet' has no EndPoint"},
        RopeFaultCase{"GoalNotTagged", [](json& d) { d["children"][kGoal]["tag"] = "Untagged"; },
                      "goal 'Goal' is not tagged EndPoint"},
        RopeFaultCase{"ToiletInsideAnObstacle",
                      [](json& d) {
                          // 0.2 above the centre of the obstacle Right, whose half width is 0.5.
                          d["children"][kToilet]["transform"]["position"] = {0.5f, 0.2f, 0};
                      },
                      "'Toilet' starts inside blocking collider 'Right'"},
        RopeFaultCase{"NoController", [](json& d) { d["components"] = json::array(); },
                      "no RopeRescue.LevelController on the root"}),
    [](const auto& info) { return std::string(info.param.name); });
