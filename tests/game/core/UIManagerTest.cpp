// The menu manager: menus built once from their assets and reused, rebuilt when they destroy
// themselves, placed under their layer; the three ways a menu hides; missing menus; and the
// first-touch queries.
#include "game/menukit/UIManager.h"

#include <cstdio>

#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/game/core/CoreFixture.h"

namespace {
// A menu asset stretched over its layer, authored off-centre and scaled, with the given flags.
std::string MenuAsset(bool canCache, bool isPopup) {
    // The flags are spliced into the text as bare JSON booleans. Position, size and scale are all
    // authored differently from what a built menu must end up with, so a reset that is left out
    // shows in the tests.
    return std::string(R"({"rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
        "anchoredPosition": [30, 40], "sizeDelta": [-20, -20], "scale": [2, 2, 1]},
        "components": [{"type": "UIMenu", "fields": {"canCache": )") +
           (canCache ? "true" : "false") + R"(, "isPopup": )" + (isPopup ? "true" : "false") +
           "}}]}";
}

}  // namespace

// Works on a canvas with two layers. The main and in-game menus are placed in it from the start,
// while the others are built from assets on first show. The skin menus get no asset here, which
// the test for missing menus relies on.
class UIManagerTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Write("TestUI", R"({"name": "Canvas", "rect": {},
            "components": [{"type": "Canvas"}, {"type": "UIManager", "fields": {
                "parentUI1": "Layer1", "parentUI2": "Layer2",
                "mainMenu": "Layer1/Main", "ingameMenu": "Layer1/Ingame"}}],
            "children": [
                {"name": "Layer1", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                 "children": [
                    {"name": "Main", "rect": {}, "components": [
                        {"type": "UIMenu", "fields": {"isPopup": false}}]},
                    {"name": "Ingame", "rect": {}, "components": [
                        {"type": "UIMenu", "fields": {"isPopup": false}}]}]},
                {"name": "Layer2", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}}]})");
        // Cacheable and not a popup, so hiding one of these deactivates it. Tests that need other
        // flags rewrite the asset before the menu is shown.
        for (const char* path : {"UI/WinMenu", "UI/LoseMenu", "UI/SettingMenu", "UI/RateMenu"})
            Write(path, MenuAsset(true, false));
        ui = Spawn("TestUI")->GetComponent<UIManager>();
        layer1 = GameObject::Find("Layer1")->transform();
        layer2 = GameObject::Find("Layer2")->transform();
    }

    UIManager* ui = nullptr;
    Transform* layer1 = nullptr;
    Transform* layer2 = nullptr;
};

TEST_F(UIManagerTest, ShowingAMenuTwiceBuildsItOnceAndBringsItToTheFront) {
    ui->ShowWinMenu();
    UIMenu* win = ui->winMenu.get();
    ASSERT_NE(win, nullptr);
    ui->ShowLoseMenu();
    // The last child of a layer is drawn in front. The layer holds Main, Ingame, win and lose at 0
    // to 3; showing win again moves it from 2 to 3 and lose down to 2.
    EXPECT_EQ(layer1->GetChild(layer1->childCount() - 1), ui->loseMenu->transform());
    ui->ShowWinMenu();
    EXPECT_EQ(ui->winMenu.get(), win);
    EXPECT_EQ(layer1->GetChild(layer1->childCount() - 1), win->transform());
    EXPECT_EQ(layer1->childCount(), 4);  // the two placed menus, win and lose
}

// The setting menu belongs to the first layer and the rate menu to the second. Both checks run
// before any frame, so the placement is part of showing the menu.
TEST_F(UIManagerTest, ABuiltMenuSitsAtTheOriginOfItsLayerUnscaled) {
    ui->ShowSettingMenu();
    ui->ShowRateMenu();
    EXPECT_EQ(ui->settingMenu->transform()->parent(), layer1);
    EXPECT_EQ(ui->rateMenu->transform()->parent(), layer2);
    for (UIMenu* menu : {ui->settingMenu.get(), ui->rateMenu.get()}) {
        EXPECT_EQ(menu->transform()->localPosition(), Vector3::zero());
        EXPECT_EQ(menu->transform()->localScale(), Vector3::one());
        EXPECT_TRUE(menu->gameObject()->activeSelf());
    }
}

// The placement leaves the authored size of -20 alone. With a centred pivot that insets each side
// by 10, giving offsets of (10, 10) and (-10, -10), until the first frame's step sets both to
// zero.
TEST_F(UIManagerTest, TheStartUpStepStretchesAMenuOverItsAnchors) {
    ui->ShowSettingMenu();
    Frames(1);
    auto* rect = dynamic_cast<RectTransform*>(ui->settingMenu->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->offsetMin(), Vector2::zero());
    EXPECT_EQ(rect->offsetMax(), Vector2::zero());
}

TEST_F(UIManagerTest, AMenuThatCannotBeCachedIsBuiltAgainAfterHiding) {
    // Rewritten before the menu is first shown, so no earlier version of the asset has been loaded
    // yet.
    Write("UI/WinMenu", MenuAsset(false, false));
    ui->ShowWinMenu();
    // The id is kept instead of the pointer, because the first menu is gone by the time of the
    // comparison and its address could be used again.
    int firstId = ui->winMenu->GetInstanceID();
    ui->winMenu->Hide();
    Frames(1);
    EXPECT_FALSE(ui->winMenu);
    ui->ShowWinMenu();
    ASSERT_TRUE(ui->winMenu);
    EXPECT_NE(ui->winMenu->GetInstanceID(), firstId);
    // The rebuilt menu must go through the same placement as the first one.
    EXPECT_EQ(ui->winMenu->transform()->parent(), layer1);
    EXPECT_EQ(ui->winMenu->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(ui->winMenu->transform()->localScale(), Vector3::one());
}

TEST_F(UIManagerTest, TheBaseHideDestroysDeactivatesOrLeavesTheMenu) {
    struct Case {
        bool canCache, isPopup, exists, active;
    };
    // A menu that cannot be cached is destroyed whether or not it is a popup. A cached one is
    // deactivated, unless it is a popup: then the base Hide leaves it active.
    for (Case c : {Case{false, false, false, false}, Case{false, true, false, false},
                   Case{true, false, true, false}, Case{true, true, true, true}}) {
        Write("UI/LoseMenu", MenuAsset(c.canCache, c.isPopup));
        // Drops the loaded prefab; otherwise later cases would build the menu with the flags of
        // the first.
        Resources::Clear();
        // A menu left from the previous case would be shown again instead of being built from the
        // rewritten asset. The frame after it lets the destruction finish.
        if (ui->loseMenu) Object::Destroy(ui->loseMenu->gameObject());
        Frames(1);
        ui->ShowLoseMenu();
        ui->loseMenu->Hide();
        Frames(1);
        std::string which =
            "canCache " + std::to_string(c.canCache) + ", isPopup " + std::to_string(c.isPopup);
        EXPECT_EQ(bool(ui->loseMenu), c.exists) << which;
        if (ui->loseMenu) {
            EXPECT_EQ(ui->loseMenu->gameObject()->activeSelf(), c.active) << which;
        }
    }
}

TEST_F(UIManagerTest, EndOfLevelMenusHideTheInGameBarFirst) {
    ui->ShowIngameMenu();
    ASSERT_TRUE(ui->ingameMenu->gameObject()->activeSelf());
    ui->ShowWinMenu();
    EXPECT_FALSE(ui->ingameMenu->gameObject()->activeSelf());
    // The win menu has just hidden the bar, so it is shown again to see that the setting menu
    // leaves it alone.
    ui->ShowIngameMenu();
    ui->ShowSettingMenu();
    EXPECT_TRUE(ui->ingameMenu->gameObject()->activeSelf());
}

TEST_F(UIManagerTest, AMissingMenuAssetIsReportedAndNothingElseHappens) {
    ui->ShowIngameMenu();
    int children = layer1->childCount();
    ui->ShowSkinMenu();
    ui->ShowTrySkinMenu();
    EXPECT_TRUE(AnyErrorMentions("UI/SkinMenu"));
    EXPECT_TRUE(AnyErrorMentions("UI/TrySkinMenu"));
    EXPECT_FALSE(ui->skinMenu);

    // The win menu has not been shown in this test, so its asset is not loaded yet and removing
    // the file makes the load fail.
    std::remove((root / "UI/WinMenu.json").c_str());
    ui->ShowWinMenu();
    EXPECT_TRUE(AnyErrorMentions("UI/WinMenu"));
    // The asset is looked up before the bar is hidden; in the other order a failed load would
    // leave the player with neither menu.
    EXPECT_TRUE(ui->ingameMenu->gameObject()->activeSelf());
    EXPECT_EQ(layer1->childCount(), children);
}

TEST_F(UIManagerTest, MenusNotPlacedInTheSceneAreReportedByName) {
    Write("BareUI", R"({"components": [{"type": "UIManager"}]})");
    // The first manager has to be gone before the bare one is spawned, so that the bare one is not
    // a second instance.
    Object::Destroy(ui->gameObject());
    Frames(1);
    UIManager* bare = Spawn("BareUI")->GetComponent<UIManager>();
    Debug::Clear();
    bare->ShowMainMenu();
    bare->ShowIngameMenu();
    bare->ShowWinMenu();  // no layer to build it under
    EXPECT_TRUE(AnyErrorMentions("MainMenu"));
    EXPECT_TRUE(AnyErrorMentions("IngameMenu"));
    EXPECT_TRUE(AnyErrorMentions("UI/WinMenu"));
    EXPECT_FALSE(bare->winMenu);
}

TEST_F(UIManagerTest, MenuStatesListEveryMenuByTypeName) {
    ui->ShowWinMenu();
    auto states = ui->MenuStates();
    // The list covers menus that were never built, reporting them as not shown, and its order is
    // fixed: the win menu comes first and the main menu stands at index 8.
    ASSERT_EQ(states.size(), 11u);
    EXPECT_EQ(states[0], (std::pair<std::string, bool>{"WinMenu", true}));
    EXPECT_EQ(states[1], (std::pair<std::string, bool>{"LoseMenu", false}));
    EXPECT_EQ(states[8].first, "MainMenu");
}

class TouchQueryTest : public UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        // The source already exists here, because the member below is initialised when the fixture
        // is constructed, before SetUp runs.
        Input::SetSource(input);
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        // A button-sized raycast target in the lower-left corner of the screen.
        GameObject* panel = GameObject::Create("Panel", layer1);
        panel->AddComponent<Image>();
        auto* rect = dynamic_cast<RectTransform*>(panel->transform());
        // With anchors and pivot in the corner the panel covers 0 to 200 on both axes, so a touch
        // at (100, 150) is over it and one at (600, 900) is not.
        rect->SetAnchorMin(Vector2::zero());
        rect->SetAnchorMax(Vector2::zero());
        rect->SetPivot(Vector2::zero());
        rect->SetSizeDelta({200, 200});
    }
    std::shared_ptr<ScriptedInputSource> input = std::make_shared<ScriptedInputSource>();
};

TEST_F(TouchQueryTest, WithoutATouchEveryQueryIsNegative) {
    Frames(1);
    EXPECT_FALSE(ui->IsPoiterUI());
    EXPECT_FALSE(ui->OnPointerDown());
    EXPECT_FALSE(ui->OnPointerUp());
    // Zero is the answer for no touch, so by itself it cannot be told apart from a touch in the
    // corner of the screen.
    EXPECT_EQ(ui->PositionTouch(), Vector3::zero());
}

TEST_F(TouchQueryTest, TheFirstTouchIsFollowedThroughItsPhases) {
    input->PointerDown({100, 150});
    Frames(1);
    EXPECT_TRUE(ui->OnPointerDown());
    EXPECT_TRUE(ui->IsPoiterUI());
    EXPECT_EQ(ui->PositionTouch(), Vector3(100, 150, 0));
    input->PointerMove({600, 900});
    Frames(1);
    // The down query holds for the frame in which the touch begins, not for as long as it lasts,
    // while the UI query follows the touch and turns false once it leaves the panel.
    EXPECT_FALSE(ui->OnPointerDown());
    EXPECT_FALSE(ui->IsPoiterUI());
    input->PointerUp({600, 900});
    Frames(1);
    EXPECT_TRUE(ui->OnPointerUp());
}
