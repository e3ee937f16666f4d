// Fade and fill tweens on UI graphics.
#include "engine/tween/Tween.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/ui/UIFixture.h"

// Starts tweens on images, steps frames and reads the graphics back. Expected values follow from
// 60 frames a second with linear easing.
class UITweensTest : public UITest {};

TEST_F(UITweensTest, FadeAndFillReachTheirEndValues) {
    Canvas* canvas = MakeCanvas();
    Image* fade = MakeImage("fade", canvas->transform(), {100, 100});
    fade->SetColor(Color::black());
    // Set after the colour, which brings its own alpha.
    fade->SetAlpha(0.0f);
    Image* bar = MakeImage("bar", canvas->transform(), {100, 100});
    bar->SetType(Image::Type::Filled);
    bar->SetFillAmount(0.2f);
    bool filled = false;
    Tweens::DOFade(fade, 1.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::DOFillAmount(bar, 1.0f, 2.0f).SetEase(Ease::Linear).OnComplete([&] { filled = true; });

    // 15 frames are 0.25 s: half of the fade, but 0.125 of the 2 s fill, so 0.2 + 0.1 = 0.3.
    Frames(15);
    EXPECT_NEAR(fade->color().a, 0.5f, 1e-3f);
    EXPECT_EQ(fade->color().r, 0.0f) << "only the alpha moves";
    EXPECT_NEAR(bar->fillAmount(), 0.2f + 0.8f * 0.125f, 1e-3f);
    // 120 frames in total, the full 2 s.
    Frames(105);
    EXPECT_EQ(fade->color().a, 1.0f);
    EXPECT_NEAR(bar->fillAmount(), 1.0f, 1e-5f);
    EXPECT_TRUE(filled);
}

TEST_F(UITweensTest, TweenDiesWithItsGraphicAndNullIsAnError) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("image", canvas->transform(), {100, 100});
    Tween fade = Tweens::DOFade(image, 0.0f, 1.0f);
    Object::Destroy(image->gameObject());
    // Far short of the tween's one second, so it ended because its image went.
    Frames(2);
    EXPECT_FALSE(fade.IsActive());

    EXPECT_FALSE(Tweens::DOFade(nullptr, 0.0f, 1.0f).IsActive());
    EXPECT_FALSE(Tweens::DOFillAmount(nullptr, 1.0f, 1.0f).IsActive());
    // One error per null call; the destroyed image added none.
    EXPECT_EQ(Debug::errors().size(), 2u);
}
