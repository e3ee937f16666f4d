// UI elements built from a prefab: the "rect" node and every UI component's fields.
#include "engine/assets/Instantiate.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/assets/AssetFixture.h"

namespace {
// Builds a three-level menu from prefab JSON and checks that its fields reach the components and
// that its rects give the right layout. The test sets the screen size, writes the prefab as an
// asset, instantiates it and runs one frame before it reads scale, corners and component values.
// The numbers in the JSON and in the expectations belong together, so a change to one needs a
// change to the other.
const char* kMenuRoot = R"({
  "name": "UIRoot", "rect": {},
  "components": [
    {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera", "sortingOrder": 3}},
    {"type": "CanvasScaler", "fields": {"matchWidthOrHeight": 1,
                                        "referenceResolution": [1080, 1920]}}],
  "children": [{
    "name": "Menu",
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    "components": [{"type": "Image", "fields": {"color": "#00000080"}}],
    "children": [{
      "name": "Play",
      "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
               "anchoredPosition": [0, 200], "sizeDelta": [400, 150]},
      "components": [
        {"type": "Image", "fields": {"sprite": "ButtonGreen", "type": "Filled",
                                     "fillAmount": 0.5, "raycastTarget": false}},
        {"type": "Button", "fields": {"interactable": false, "targetGraphic": "Menu/Play"}}],
      "children": [{
        "name": "Label",
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0]},
        "components": [{"type": "Text", "fields": {"text": "Play", "fontSize": 60,
                                                    "alignment": "MiddleCenter",
                                                    "bold": true}}]}]}]}]
})";
}  // namespace

class UIPrefabTest : public AssetTest {};

TEST_F(UIPrefabTest, PrefabBuildsAScaledLayoutWithItsComponentSettings) {
    // This screen has other proportions than the 1080x1920 reference, so matching by height, 2048
    // / 1920 = 1.067, differs from matching by width, 1536 / 1080 = 1.422, and a wrong match value
    // shows.
    RenderSystem::SetScreenSize(1536, 2048);
    Write("UI/MenuRoot", kMenuRoot);
    GameObject* root = Instantiate(Resources::LoadPrefab("UI/MenuRoot"));
    ASSERT_NE(root, nullptr) << (Debug::errors().empty() ? "" : Debug::errors()[0]);
    Frames(1);

    auto* canvas = root->GetComponent<Canvas>();
    EXPECT_EQ(canvas->sortingOrder(), 3);
    EXPECT_EQ(canvas->renderMode(), Canvas::RenderMode::ScreenSpaceCamera);
    const float s = 2048.0f / 1920.0f;
    EXPECT_NEAR(canvas->scaleFactor(), s, 1e-4f);

    Transform* play = root->transform()->Find("Menu/Play");
    // The cast holds because the node has a "rect" in the prefab, which gives it a RectTransform.
    auto corners = static_cast<RectTransform*>(play)->GetWorldCorners();
    // Play is anchored at the middle of the bottom edge, with its pivot there too. Its left side
    // is half its width of 400 from the centre, 768 - 213.3 = 554.7, its bottom is 200 units up,
    // and its top is at 200 + 150 = 350 units, all times the scale.
    EXPECT_NEAR(corners[0].x, 768 - 200 * s, 1e-2f);
    EXPECT_NEAR(corners[0].y, 200 * s, 1e-2f);
    EXPECT_NEAR(corners[2].y, 350 * s, 1e-2f);

    auto* image = play->gameObject()->GetComponent<Image>();
    EXPECT_EQ(image->sprite(), "ButtonGreen");
    EXPECT_EQ(image->type(), Image::Type::Filled);
    EXPECT_EQ(image->fillAmount(), 0.5f);
    EXPECT_FALSE(image->raycastTarget());
    auto* button = play->gameObject()->GetComponent<Button>();
    EXPECT_FALSE(button->interactable());
    // The prefab names the graphic by its path below the root, "Menu/Play", and the path must
    // resolve to the Image on that object.
    EXPECT_EQ(button->targetGraphic(), image);
    EXPECT_NE(image->stateTint(), Color::white()) << "a disabled button is tinted";

    auto* label = play->Find("Label")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(label->text(), "Play");
    EXPECT_EQ(label->fontSize(), 60);
    EXPECT_EQ(label->alignment(), TextAlign::MiddleCenter);
    EXPECT_TRUE(label->bold());
    // The label stretches over its 400x150 parent and its sizeDelta of -20 narrows it to 380.
    // rect() is in canvas units, so the scale does not enter.
    EXPECT_EQ(static_cast<RectTransform*>(label->transform())->rect().size(), Vector2(380, 150));
    // The last two hex digits of the colour are alpha: 80 is 128 of 255.
    EXPECT_EQ(root->transform()->Find("Menu")->GetComponent<Image>()->color().a, 128.0f / 255.0f);
}
