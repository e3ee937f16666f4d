// Menu look: every menu asset under UI/, laid out on the 1080x1920 reference screen, keeps its
// type readable (text at least 36 px high), its buttons easy to tap (at least 120 px tall) and
// its text legible (contrast at least 4.5:1 against the images drawn behind it, over the game
// camera's sky when they are not opaque). Each failure names the asset and the object.
// Depends on the menu fixture (the game scene's canvas and managers).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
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
