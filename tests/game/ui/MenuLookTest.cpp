// Menu look: every menu asset under UI/, laid out on the 1080x1920 reference screen, keeps its
// type readable (text at least 36 px high), its buttons easy to tap (at least 120 px tall) and
// its text legible (contrast at least 4.5:1 against the images drawn behind it, over the game
// camera's sky when they are not opaque), no text under an image drawn after it on the menus
// as shown, and no pop-up whose buttons sit over the buttons of the menu it opens
// on unless its backdrop hides them. Each failure names the asset and the object.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/RenderSystem.h"
#include "engine/render/SkeletonFigure.h"
#include "engine/render/TextLayout.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/ui/MainMenu.h"
#include "tests/game/ui/MenuFixture.h"

namespace {
constexpr float kMinTextPixels = 36.0f;
constexpr float kMinButtonPixels = 120.0f;
constexpr float kMinContrast = 4.5f;

// WCAG relative luminance of an sRGB colour.
float Luminance(Color c) {
    auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(Color a, Color b) {
    float la = Luminance(a);
    float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Over(Color top, Color below) {
    float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a),
            top.b * a + below.b * (1 - a), 1.0f};
}

Vector2 CentreOf(const RectTransform& rt) {
    auto corners = rt.GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

float PixelHeight(const RectTransform& rt) {
    return rt.rect().height * std::fabs(rt.lossyScale().y);
}

Rect ScreenRectOf(const RectTransform& rt) {
    auto corners = rt.GetWorldCorners();
    return Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

// Where a label's glyphs go: each laid-out line's rectangle, joined.
Rect InkOf(const Text& text) {
    DrawText draw{text.text(),
                  ScreenRectOf(*text.rectTransform()),
                  text.fontSize() * std::fabs(text.rectTransform()->lossyScale().y),
                  text.color(),
                  text.alignment(),
                  text.bold()};
    auto lines = TextLayout::Lay(draw);
    if (lines.empty()) return {};
    Rect ink = lines.front().rect;
    for (const TextLine& line : lines)
        ink = Rect::MinMaxRect(
            std::min(ink.xMin(), line.rect.xMin()), std::min(ink.yMin(), line.rect.yMin()),
            std::max(ink.xMax(), line.rect.xMax()), std::max(ink.yMax(), line.rect.yMax()));
    return ink;
}

bool IsAncestorOrSelf(const Transform* ancestor, const Transform* t) {
    for (; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

// Every object below `root` in drawing order (depth first), shown ones only.
void InDrawOrder(Transform* root, std::vector<Transform*>& out) {
    if (!root->gameObject()->activeInHierarchy()) return;
    out.push_back(root);
    for (int i = 0; i < root->childCount(); ++i)
        InDrawOrder(root->GetChild(i), out);
}
}  // namespace

class MenuLookTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The figures on the menus, so that they lay out as shipped.
        std::filesystem::create_directory_symlink(shippedRoot + "/Level/Skeletons",
                                                  scratch / "Level" / "Skeletons");
        RenderSystem::SetScreenSize(1080, 1920);
        sky = SkyColour();
    }

    struct Placed {
        std::string asset;
        GameObject* root;
    };

    // Every menu asset under UI/, placed on the menu layer of the game scene.
    std::vector<Placed> PlaceEveryMenu() {
        std::vector<std::string> assets;
        for (auto& entry : std::filesystem::directory_iterator(scratch / "UI"))
            if (entry.path().extension() == ".json")
                assets.push_back("UI/" + entry.path().stem().string());
        std::sort(assets.begin(), assets.end());
        std::vector<Placed> menus;
        for (auto& asset : assets)
            menus.push_back({asset, Place(asset)});
        Canvas::LayoutAll();
        return menus;
    }
    static GameObject* Place(const std::string& asset) {
        GameObject* layer = GameObject::Find("parentUI1");
        GameObject* prefab = Resources::LoadPrefab(asset);
        return prefab && layer ? Instantiate(prefab, layer->transform()) : nullptr;
    }

    // The colour the text is drawn over: the images of its own parent chain that cover its
    // centre, the nearest on top, over the sky once none of them is opaque.
    Color BackdropOf(const Text& text) const {
        Vector2 centre = CentreOf(*text.rectTransform());
        std::vector<Color> layers;
        for (Transform* t = text.transform(); t; t = t->parent()) {
            auto* image = t->gameObject()->GetComponent<Image>();
            if (!image || !image->isActiveAndEnabled()) continue;
            if (!image->rectTransform() || !image->Raycast(centre)) continue;
            layers.push_back(image->color());
            if (image->color().a >= 0.999f) break;
        }
        Color backdrop = sky;
        for (auto it = layers.rbegin(); it != layers.rend(); ++it)
            backdrop = Over(*it, backdrop);
        return backdrop;
    }

    static std::string NameOf(const Placed& menu, const Component& part) {
        std::string path = part.gameObject()->name();
        for (Transform* t = part.transform()->parent(); t && t != menu.root->transform()->parent();
             t = t->parent())
            path = t->gameObject()->name() + "/" + path;
        return menu.asset + ": " + path;
    }

    // Texts and buttons shown when the menu appears.
    static std::vector<Text*> ShownTexts(const Placed& menu) {
        std::vector<Text*> shown;
        for (Text* text : menu.root->GetComponentsInChildren<Text>())
            if (text->isActiveAndEnabled() && !text->text().empty()) shown.push_back(text);
        return shown;
    }
    static std::vector<RectTransform*> ShownButtons(const Placed& menu) {
        std::vector<RectTransform*> shown;
        for (auto* button : menu.root->GetComponentsInChildren<AnimatedButton>())
            if (button->isActiveAndEnabled())
                shown.push_back(RectTransform::Ensure(button->gameObject()));
        for (auto* button : menu.root->GetComponentsInChildren<Button>())
            if (button->isActiveAndEnabled())
                shown.push_back(RectTransform::Ensure(button->gameObject()));
        return shown;
    }

    std::vector<std::string> SmallTexts(const Placed& menu) const {
        std::vector<std::string> broken;
        for (Text* text : ShownTexts(menu)) {
            float pixels = text->fontSize() * std::fabs(text->rectTransform()->lossyScale().y);
            if (pixels < kMinTextPixels)
                broken.push_back(NameOf(menu, *text) + " is " + std::to_string(pixels) + " px");
        }
        return broken;
    }
    std::vector<std::string> SmallButtons(const Placed& menu) const {
        std::vector<std::string> broken;
        for (RectTransform* rt : ShownButtons(menu))
            if (PixelHeight(*rt) < kMinButtonPixels)
                broken.push_back(NameOf(menu, *rt) + " is " + std::to_string(PixelHeight(*rt)) +
                                 " px tall");
        return broken;
    }
    std::vector<std::string> FaintTexts(const Placed& menu) const {
        std::vector<std::string> broken;
        for (Text* text : ShownTexts(menu)) {
            Color backdrop = BackdropOf(*text);
            float contrast = Contrast(Over(text->color(), backdrop), backdrop);
            if (contrast < kMinContrast)
                broken.push_back(NameOf(menu, *text) + " has contrast " + std::to_string(contrast));
        }
        return broken;
    }

    // A label drawn before an image that overlaps its glyphs is hidden under it, unless both
    // belong to one button.
    static std::vector<std::string> CoveredTexts(const Placed& menu) {
        std::vector<Transform*> order;
        InDrawOrder(menu.root->transform(), order);
        std::vector<std::string> broken;
        for (size_t i = 0; i < order.size(); ++i) {
            auto* text = order[i]->gameObject()->GetComponent<Text>();
            if (!text || !text->isActiveAndEnabled() || text->text().empty()) continue;
            const Rect ink = InkOf(*text);
            for (size_t j = i + 1; j < order.size(); ++j) {
                auto* image = order[j]->gameObject()->GetComponent<Image>();
                if (!image || !image->isActiveAndEnabled() || image->color().a < 0.05f) continue;
                if (IsAncestorOrSelf(order[j], text->transform())) continue;
                // A button's own parts layer by design (a lock or a badge on a tile).
                auto* button = text->GetComponentInParent<AnimatedButton>();
                if (button && image->GetComponentInParent<AnimatedButton>() == button) continue;
                if (ScreenRectOf(*image->rectTransform()).Overlaps(ink))
                    broken.push_back(NameOf(menu, *text) + " is under " + NameOf(menu, *image));
            }
        }
        return broken;
    }
    UIMenu* Shown(void (UIManager::*show)(), const Ref<UIMenu>& menu) {
        (ui->*show)();
        return menu.get();
    }

    template <class Rule>
    std::string Check(const std::vector<Placed>& menus, Rule rule) const {
        std::string report;
        for (auto& menu : menus) {
            if (!menu.root) {
                report += menu.asset + ": does not load\n";
                continue;
            }
            for (auto& line : rule(menu))
                report += line + "\n";
        }
        return report;
    }

    // The background colour of the game scene's camera, which shows where no image is drawn.
    Color SkyColour() const {
        auto scene = nlohmann::json::parse(std::ifstream(shippedRoot + "/Scenes/Game.json"));
        for (auto& root : scene["roots"])
            for (auto& component : root.value("components", nlohmann::json::array()))
                if (component["type"] == "Camera") {
                    std::string hex = component["fields"]["backgroundColor"];
                    return Color::FromHex(std::stoul(hex.substr(1, 6), nullptr, 16));
                }
        ADD_FAILURE() << "the game scene has no camera";
        return Color::white();
    }

    Color sky;
};

TEST_F(MenuLookTest, EveryMenuAssetIsChecked) {
    auto menus = PlaceEveryMenu();
    std::vector<std::string> names;
    for (auto& menu : menus)
        names.push_back(menu.asset);
    for (const char* menu : {"UI/MainMenu", "UI/WinMenu", "UI/SkinMenu", "UI/IngameMenu"})
        EXPECT_NE(std::find(names.begin(), names.end(), menu), names.end()) << menu;
}

TEST_F(MenuLookTest, MenuTextIsAtLeast36PixelsHigh) {
    EXPECT_EQ(Check(PlaceEveryMenu(), [this](const Placed& menu) { return SmallTexts(menu); }), "");
}

TEST_F(MenuLookTest, ButtonsAreAtLeast120PixelsTall) {
    EXPECT_EQ(Check(PlaceEveryMenu(), [this](const Placed& menu) { return SmallButtons(menu); }),
              "");
}

TEST_F(MenuLookTest, TextStandsOutFromWhatIsBehindIt) {
    EXPECT_EQ(Check(PlaceEveryMenu(), [this](const Placed& menu) { return FaintTexts(menu); }), "");
}

// Checked on the menus as the game shows them, so that parts the code shows one at a time
// (a skin's buy, use and in-use buttons; each mode's buttons) are not counted together, with
// the locked rope mode's notice up.
TEST_F(MenuLookTest, NoTextIsHiddenUnderAnImageDrawnAfterIt) {
    const std::vector<std::pair<const char*, std::function<UIMenu*()>>> shows = {
        {"UI/MainMenu",
         [this] {
             static_cast<MainMenu*>(ui->mainMenu.get())->PressedRopeModeBtn();
             return ui->mainMenu.get();
         }},
        {"UI/IngameMenu", [this] { return Shown(&UIManager::ShowIngameMenu, ui->ingameMenu); }},
        {"UI/WinMenu", [this] { return Shown(&UIManager::ShowWinMenu, ui->winMenu); }},
        {"UI/LoseMenu", [this] { return Shown(&UIManager::ShowLoseMenu, ui->loseMenu); }},
        {"UI/LevelMenu", [this] { return Shown(&UIManager::ShowLevelMenu, ui->levelMenu); }},
        {"UI/SettingMenu", [this] { return Shown(&UIManager::ShowSettingMenu, ui->settingMenu); }},
        {"UI/SkinMenu", [this] { return Shown(&UIManager::ShowSkinMenu, ui->skinMenu); }},
        {"UI/TrySkinMenu", [this] { return Shown(&UIManager::ShowTrySkinMenu, ui->trySkinMenu); }},
        {"UI/RateMenu", [this] { return Shown(&UIManager::ShowRateMenu, ui->rateMenu); }},
        {"UI/TransitionModeMenu",
         [this] { return Shown(&UIManager::ShowTransitionModeMenu, ui->transitionModeMenu); }}};
    std::string report;
    for (auto& [asset, show] : shows) {
        UIMenu* menu = show();
        Frames(menu == ui->mainMenu.get() ? 1 : 240);  // the notice lasts 2 s; pop-ins end
        Canvas::LayoutAll();
        ASSERT_NE(menu, nullptr) << asset;
        for (auto& line : CoveredTexts({asset, menu->gameObject()}))
            report += line + "\n";
    }
    EXPECT_EQ(report, "");
}

// The rope mode's home: the figure hangs from the rope by its hands, and the rope runs past
// every label and button.
TEST_F(MenuLookTest, TheHomeRopeEndsInTheFiguresHandsAndCrossesNoTextOrButton) {
    game->mode = Mode::RopeRescue;
    ui->ShowMainMenu();
    Frames(2);
    Canvas::LayoutAll();
    Transform* menu = ui->mainMenu->transform();
    auto* rope = RectTransform::Ensure(MenuWiring::FindChild(menu, "Rope"));
    auto* figure = MenuWiring::FindChild(menu, "CharacterRope")->GetComponent<SkeletonGraphic>();
    ASSERT_TRUE(rope->gameObject()->activeInHierarchy());
    ASSERT_TRUE(figure && figure->isActiveAndEnabled());
    const Rect hands = SkeletonFigure::HandArea(
        *figure, Graphic::PlacementOf(*RectTransform::Ensure(figure->gameObject())));
    const auto c = rope->GetWorldCorners();
    const Vector2 low((c[0].x + c[3].x) / 2, (c[0].y + c[3].y) / 2);
    const Vector2 high((c[1].x + c[2].x) / 2, (c[1].y + c[2].y) / 2);
    const bool lowNearer =
        Vector2::Distance(low, hands.center()) < Vector2::Distance(high, hands.center());
    const Vector2 held = lowNearer ? low : high;
    const Vector2 free = lowNearer ? high : low;
    EXPECT_TRUE(hands.Contains(held)) << "the rope ends at (" << held.x << ", " << held.y << ")";
    const float halfWidth = rope->rect().width * 0.5f;
    std::vector<std::pair<std::string, Rect>> keepClear;
    const Placed home{"UI/MainMenu", ui->mainMenu->gameObject()};
    for (Text* text : ShownTexts(home))
        keepClear.emplace_back(NameOf(home, *text), InkOf(*text));
    for (RectTransform* button : ShownButtons(home))
        keepClear.emplace_back(NameOf(home, *button), ScreenRectOf(*button));
    const float length = Vector2::Distance(held, free);
    for (float along = 0; along <= length; along += 4.0f) {
        const Vector2 at = Vector2::Lerp(held, free, along / length);
        const Rect reach(at.x - halfWidth, at.y - halfWidth, 2 * halfWidth, 2 * halfWidth);
        for (auto& [name, area] : keepClear)
            EXPECT_FALSE(area.Overlaps(reach)) << "the rope crosses " << name;
    }
}

// A pop-up over a menu: where one of its buttons lies over a button of the menu below, its
// backdrop must hide the one below, or the two read as one crowded screen.
struct StackCase {
    const char* name;
    std::function<void(UIManager&)> show;  // the menu below first, then the pop-up
    Ref<UIMenu> UIManager::*below;
    Ref<UIMenu> UIManager::*popup;
};

class StackedMenuLookTest : public MenuLookTest, public ::testing::WithParamInterface<StackCase> {
protected:
    // How much the pop-up's own images (not its buttons) hide at `point`.
    static float Cover(UIMenu& popup, Vector2 point) {
        float clear = 1.0f;
        for (Image* image : popup.gameObject()->GetComponentsInChildren<Image>())
            if (image->isActiveAndEnabled() && !image->GetComponentInParent<AnimatedButton>() &&
                ScreenRectOf(*image->rectTransform()).Contains(point))
                clear *= 1.0f - std::clamp(image->color().a, 0.0f, 1.0f);
        return 1.0f - clear;
    }
};

TEST_P(StackedMenuLookTest, APopupHidesTheButtonsItLiesOver) {
    GetParam().show(*ui);
    Frames(300);  // every pop-in done
    Canvas::LayoutAll();
    UIMenu* below = (ui->*GetParam().below).get();
    UIMenu* popup = (ui->*GetParam().popup).get();
    ASSERT_TRUE(below && popup);
    std::string report;
    for (auto* top : popup->gameObject()->GetComponentsInChildren<AnimatedButton>())
        for (auto* under : below->gameObject()->GetComponentsInChildren<AnimatedButton>()) {
            const Rect a = ScreenRectOf(*RectTransform::Ensure(top->gameObject()));
            const Rect b = ScreenRectOf(*RectTransform::Ensure(under->gameObject()));
            if (a.Overlaps(b) && Cover(*popup, b.center()) < 0.99f)
                report += top->gameObject()->name() + " over " + under->gameObject()->name() + "\n";
        }
    EXPECT_EQ(report, "");
}

INSTANTIATE_TEST_SUITE_P(
    Menus, StackedMenuLookTest,
    ::testing::Values(StackCase{"TrySkinOverWin",
                                [](UIManager& ui) {
                                    ui.ShowWinMenu();
                                    ui.ShowTrySkinMenu();
                                },
                                &UIManager::winMenu, &UIManager::trySkinMenu},
                      StackCase{"ModeSwitchOverWin",
                                [](UIManager& ui) {
                                    ui.ShowWinMenu();
                                    ui.ShowTransitionModeMenu();
                                },
                                &UIManager::winMenu, &UIManager::transitionModeMenu},
                      StackCase{"ModeSwitchOverLose",
                                [](UIManager& ui) {
                                    ui.ShowLoseMenu();
                                    ui.ShowTransitionModeMenu();
                                },
                                &UIManager::loseMenu, &UIManager::transitionModeMenu},
                      StackCase{"RateOverBar",
                                [](UIManager& ui) {
                                    ui.ShowIngameMenu();
                                    ui.ShowRateMenu();
                                },
                                &UIManager::ingameMenu, &UIManager::rateMenu},
                      StackCase{"SettingsOverHome", [](UIManager& ui) { ui.ShowSettingMenu(); },
                                &UIManager::mainMenu, &UIManager::settingMenu}),
    [](const auto& info) { return std::string(info.param.name); });

// The checks themselves: a label too small, a button too short and pale text on a pale plate
// are each reported by name; white on the dark plate passes.
TEST_F(MenuLookTest, TheChecksReportWhatBreaksARule) {
    Write("UI2/Bad", R"({"name": "Bad", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
        "sizeDelta": [0, 0]}, "children": [
        {"name": "Plate", "rect": {"sizeDelta": [600, 300]},
         "components": [{"type": "Image", "fields": {"color": "#FFD23F"}}], "children": [
            {"name": "Tiny", "rect": {"sizeDelta": [500, 100]},
             "components": [{"type": "Text", "fields": {"text": "hi", "fontSize": 30,
                             "color": "#2B2233"}}]},
            {"name": "Pale", "rect": {"sizeDelta": [500, 100]},
             "components": [{"type": "Text", "fields": {"text": "hi", "fontSize": 60,
                             "color": "#FFFFFF"}}]}]},
        {"name": "Dark", "rect": {"sizeDelta": [600, 100]},
         "components": [{"type": "Image", "fields": {"color": "#3B2F63"}},
                        {"type": "AnimatedButton"}], "children": [
            {"name": "Label", "rect": {"sizeDelta": [500, 100]},
             "components": [{"type": "Text", "fields": {"text": "ok", "fontSize": 60,
                             "color": "#FFFFFF"}}]}]}]})");
    std::vector<Placed> bad{{"UI2/Bad", Place("UI2/Bad")}};
    ASSERT_NE(bad[0].root, nullptr);
    Canvas::LayoutAll();
    EXPECT_EQ(SmallTexts(bad[0]), (std::vector<std::string>{"UI2/Bad: Bad/Plate/Tiny is " +
                                                            std::to_string(30.0f) + " px"}));
    ASSERT_EQ(SmallButtons(bad[0]).size(), 1u);
    EXPECT_EQ(SmallButtons(bad[0])[0].rfind("UI2/Bad: Bad/Dark is", 0), 0u);
    auto faint = FaintTexts(bad[0]);
    ASSERT_EQ(faint.size(), 1u);
    EXPECT_EQ(faint[0].rfind("UI2/Bad: Bad/Plate/Pale has contrast", 0), 0u);
}
