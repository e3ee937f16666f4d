// The level survey over a scratch asset folder: levels missing from the numbering, one
// beyond the count, two of the same layout, and how many levels use each mechanic.
#include "tools/levels/inspection/LevelSurvey.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/base/AssetPaths.h"
#include "tests/engine/scene/SceneFixture.h"

namespace fs = std::filesystem;

namespace {
// A referee and one wall at `wallX`: enough to load and to have a layout.
std::string MinimalLevel(float wallX) {
    // The wall's box has no size of its own here, and the level has no characters, toilets or
    // hint. Layer 10 is the one the fixture's inspector treats as blocking.
    return R"({"name": "L", "components": [{"type": "LevelController"}], "children": [
        {"name": "Wall", "layer": 10, "transform": {"position": [)" +
           std::to_string(wallX) + R"(, 0, 0]},
         "components": [{"type": "BoxCollider2D"}]}]})";
}

// Needs the exact line, but lets other problems stand beside it.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
}  // namespace

// Points the global asset root at a scratch folder holding levels 1, 3 and 4, and puts the old
// root back afterwards, so that later tests in the same process read the real content again.
class LevelSurveyTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Has to be read before SetRoot replaces it.
        savedRoot = AssetPaths::root();
        // Must come before the levels are written, because opening a file stream does not create
        // folders.
        fs::create_directories(folder / "Level");
        AssetPaths::SetRoot(folder.string());
        WriteLevel(1, 0.0f);
        WriteLevel(3, 0.1f);  // the same place as level 1, within the distance
        WriteLevel(4, 2.0f);
    }
    void TearDown() override {
        SceneTest::TearDown();
        AssetPaths::SetRoot(savedRoot);
        fs::remove_all(folder);
    }
    void WriteLevel(int n, float wallX) const {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a survey reads it.
        std::ofstream(folder / "Level" / ("Level" + std::to_string(n) + ".json"))
            << MinimalLevel(wallX);
    }

    // The process number keeps test processes running side by side out of each other's folders.
    fs::path folder = fs::temp_directory_path() / ("loodash-survey-" + std::to_string(::getpid()));
    std::string savedRoot;
    LevelInspector inspector{1 << 10};
};

TEST_F(LevelSurveyTest, ReportsGapsTheLevelBeyondTheCountAndRepeatedLayouts) {
    LevelSurvey survey(inspector, false);
    // With a count of 3, level 2 is the gap and level 4 lies beyond the end. Levels 1 and 3 are
    // the two surveyed, with walls 0.1 apart.
    survey.Survey(Mode::DrawPee, 3);
    std::vector<std::string> problems = survey.Problems();
    EXPECT_TRUE(Has(problems, "Level/Level2: missing"));
    EXPECT_TRUE(Has(problems, "Level/Level4: beyond the game's 3 levels"));
    EXPECT_TRUE(Has(problems, "Level/Level3: same layout as Level/Level1"));
    EXPECT_EQ(survey.levels().size(), 2u);
}

TEST_F(LevelSurveyTest, ExistingOnlySkipsTheGapsButNotTheRest) {
    LevelSurvey survey(inspector, true);
    survey.Survey(Mode::DrawPee, 3);
    std::vector<std::string> problems = survey.Problems();
    EXPECT_FALSE(Has(problems, "Level/Level2: missing"));
    EXPECT_TRUE(Has(problems, "Level/Level4: beyond the game's 3 levels"));
}

TEST_F(LevelSurveyTest, CountsTheLevelsThatUseEachMechanic) {
    LevelSurvey survey(inspector, true);
    // A count of 4 brings level 4 in, so three existing levels have a wall.
    survey.Survey(Mode::DrawPee, 4);
    auto use = survey.LevelsUsing(Mode::DrawPee);
    auto walls = std::find_if(use.begin(), use.end(), [](auto& u) { return u.first == "walls"; });
    ASSERT_NE(walls, use.end());
    EXPECT_EQ(walls->second, 3);
    // A mechanic that no level uses is still listed, with 0.
    EXPECT_EQ(use.front(), (std::pair<std::string, int>{"characters", 0}));
}
