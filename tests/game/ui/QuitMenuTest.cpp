// The desktop window's quit question: the back key on the main menu asks "Quit Loo Dash?";
// Yes ends the game, No or the back key closes the question and the player stays. Where the
// game does not offer to quit (phones, the driver) the key does nothing there, as
// BackKeyTest checks.
#include "engine/base/Application.h"
#include "tests/game/ui/MenuFixture.h"

class QuitMenuTest : public MenuTest, public ::testing::WithParamInterface<bool> {
protected:
    static constexpr int kPopFrames = 40;  // the pop-up is in or out within 0.6 s

    void SetUp() override {
        MenuTest::SetUp();
        Application::SetOffersQuit(true);
    }
    void Ask() {
        PressBack();
        Frames(kPopFrames);
    }
};

TEST_F(QuitMenuTest, TheBackKeyOnTheMainMenuAsksAndYesQuits) {
    Ask();
    ASSERT_TRUE(IsShown(ui->quitMenu));
    ASSERT_NE(TextOf(ui->quitMenu, "Message"), nullptr);
    EXPECT_EQ(TextOf(ui->quitMenu, "Message")->text(), "Quit Loo Dash?");
    EXPECT_FALSE(Application::quitRequested());
    Click("YesBtn");
    EXPECT_TRUE(Application::quitRequested());
}

TEST_P(QuitMenuTest, NoOrTheBackKeyClosesItAndThePlayerStays) {
    Ask();
    if (GetParam())
        Click("NoBtn");
    else
        PressBack();
    Frames(kPopFrames);
    EXPECT_FALSE(IsShown(ui->quitMenu));
    EXPECT_TRUE(IsShown(ui->mainMenu));
    EXPECT_FALSE(Application::quitRequested());
    Ask();
    EXPECT_TRUE(IsShown(ui->quitMenu)) << "asked again at the next press";
}

INSTANTIATE_TEST_SUITE_P(Answers, QuitMenuTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "No" : "BackKey"; });

TEST_F(QuitMenuTest, AwayFromTheMainMenuTheKeyKeepsItsOwnMeaning) {
    StartLevel(Mode::DrawPee, 1);
    PressBack();
    Frames(kFadeDoneFrames);
    EXPECT_TRUE(IsShown(ui->mainMenu)) << "the bar's key goes home";
    EXPECT_FALSE(IsShown(ui->quitMenu));
    Click("LevelListBtn");
    Ask();
    EXPECT_FALSE(IsShown(ui->levelMenu));
    EXPECT_FALSE(IsShown(ui->quitMenu)) << "the level list closes first";
}
