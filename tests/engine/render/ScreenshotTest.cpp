// Screenshots through the offscreen renderer: a small scene read back from the PNG, text, seams
// of translucent shapes, and failures.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <memory>

#include "engine/render/LineRenderer.h"
#include "engine/render/OffscreenRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

// Renders small scenes off screen and checks single pixels, either in a PNG that is written and
// read back or directly in the backend. Image and ReadPng turn the file into pixels addressed from
// the top row, while world and draw list coordinates count upwards from the bottom, so the tests
// convert between the two. Expected colours are compared with a small tolerance. The screens are
// small to keep the pixel sums short.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // top row first

    // Pixel at column x of row `row` counted from the top, as the file stores it.
    Color At(int x, int row) const {
        // The cast makes the index arithmetic run in size_t. Each pixel takes four bytes, in the
        // order red, green, blue, alpha.
        const uint8_t* p = &rgba[(static_cast<size_t>(row) * width + x) * 4];
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
    }
};

Image ReadPng(const std::string& file) {
    png_image png{};
    // libpng's simplified API needs the version filled in before the first call.
    png.version = PNG_IMAGE_VERSION;
    Image image;
    if (!png_image_begin_read_from_file(&png, file.c_str())) return image;
    // The format has to be chosen before PNG_IMAGE_SIZE, which works out the buffer size from it.
    png.format = PNG_FORMAT_RGBA;
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    // Width and height are set only after a complete read. A file that fails to open or decode
    // thus comes back as 0 by 0, and the size checks catch it.
    if (png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        image.width = static_cast<int>(png.width);
        image.height = static_cast<int>(png.height);
    }
    return image;
}

void ExpectColor(Color actual, Color expected, const char* where) {
    EXPECT_NEAR(actual.r, expected.r, 0.02f) << where;
    EXPECT_NEAR(actual.g, expected.g, 0.02f) << where;
    EXPECT_NEAR(actual.b, expected.b, 0.02f) << where;
    // The image must be opaque whatever alpha was expected. One step of 255 is about 0.004, so
    // this tolerance accepts nothing but full alpha.
    EXPECT_NEAR(actual.a, 1.0f, 0.001f) << where;
}

class ScreenshotTest : public RenderTest {
protected:
    // The test's name is part of the file name, so the tests of this fixture do not overwrite each
    // other's picture.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("loodash-shot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");

    void TearDown() override {
        // Removing a file that does not exist is no error, so tests that write none can share
        // this.
        std::filesystem::remove(file);
        RenderTest::TearDown();
    }
};

TEST_F(ScreenshotTest, RedSquareAndBlueLineLandWhereTheCameraPutsThem) {
    RenderSystem::SetScreenSize(216, 384);  // 38.4 pixels per world unit with size 5
    Color sky = Color::FromHex(0x204060);
    AddCamera(5.0f)->backgroundColor = sky;
    auto* square = GameObject::Create("Square")->AddComponent<SpriteRenderer>();
    square->color = Color::red();
    square->size = {2.0f, 2.0f};
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{-4.0f, 3.0f, 0.0f}, {4.0f, 3.0f, 0.0f}});
    line->startWidth = line->endWidth = 0.5f;
    line->startColor = line->endColor = Color::blue();

    ASSERT_TRUE(RenderSystem::Screenshot(file.string()));
    Image image = ReadPng(file.string());
    ASSERT_EQ(image.width, 216);
    ASSERT_EQ(image.height, 384);
    ExpectColor(image.At(108, 192), Color::red(), "square centre");
    // The square reaches 38.4 pixels from the centre: 34 is inside on both axes and 42 is outside.
    ExpectColor(image.At(108 + 34, 192 - 34), Color::red(), "inside the square's corner");
    ExpectColor(image.At(108 + 42, 192), sky, "right of the square");
    // World y = 3 is 307 pixels up from the bottom: row 76 from the top.
    ExpectColor(image.At(108, 76), Color::blue(), "on the line");
    // The line would show up here if the picture were written upside down.
    ExpectColor(image.At(108, 384 - 76), sky, "mirror row of the line");
    // The line is 0.5 units wide, or 9.6 pixels to either side, so 14 pixels away is clear of it.
    ExpectColor(image.At(108, 76 - 14), sky, "above the line");
    ExpectColor(image.At(2, 2), sky, "corner");
}

TEST_F(ScreenshotTest, TextIsDrawnWithTheGameFont) {
    RenderSystem::SetScreenSize(400, 200);
    RenderSystem::AddScreenPass(0, [](DrawList& list) {
        list.Text("LEVEL 1", Rect(0, 0, 400, 200), 64, Color::white(), TextAlign::MiddleCenter,
                  true);
    });
    ASSERT_TRUE(RenderSystem::Screenshot(file.string()));
    Image image = ReadPng(file.string());
    int lit = 0;
    for (int row = 0; row < image.height; ++row)
        for (int x = 0; x < image.width; ++x)
            lit += image.At(x, row).r > 0.9f ? 1 : 0;
    EXPECT_GT(lit, 1500);  // the strokes of seven bold letters
    // The upper bound rules out a picture that is mostly filled, such as a solid block in place of
    // letters.
    EXPECT_LT(lit, 400 * 200 / 2);
    ExpectColor(image.At(5, 5), Color::black(), "outside the text");
}

TEST_F(ScreenshotTest, TranslucentShapesBlendEveryPixelOnce) {
    // Sprites are fans, strips or ear-clipped pieces of many triangles; a pixel on a shared edge
    // blended twice would come out brighter than its neighbours.
    struct Case {
        const char* sprite;
        float clearRadius;  // around the centre, well inside the shape
    };
    RenderSystem::SetScreenSize(200, 200);
    auto backend = std::make_unique<OffscreenRenderBackend>();
    // Taken before the move so that pixels can still be read after the render system owns the
    // backend.
    OffscreenRenderBackend* offscreen = backend.get();
    RenderSystem::SetBackend(std::move(backend));
    for (Case c : {Case{"Circle", 70}, Case{"Star", 22}, Case{"Heart", 25}, Case{"Panel", 70}}) {
        // The pass holds c by reference, so it is removed within the same turn of the loop.
        int pass = RenderSystem::AddScreenPass(0, [&](DrawList& list) {
            list.Sprite(c.sprite, Rect(20, 20, 160, 160), Color(1, 1, 1, 0.5f), 17.0f);
        });
        RenderSystem::RenderFrame();
        RenderSystem::RemoveScreenPass(pass);
        Color centre = offscreen->PixelAt(100, 100);
        // White at half alpha over black gives 0.5. A second blend would give 0.5 + 0.5 * 0.5 =
        // 0.75.
        EXPECT_NEAR(centre.r, 0.5f, 0.01f) << c.sprite;
        int uneven = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                // Distances are measured from pixel centres, hence the added half.
                float dx = x + 0.5f - 100, dy = y + 0.5f - 100;
                bool inside = dx * dx + dy * dy < c.clearRadius * c.clearRadius;
                uneven += inside && !(offscreen->PixelAt(x, y) == centre) ? 1 : 0;
            }
        EXPECT_EQ(uneven, 0) << c.sprite;
    }
}

TEST_F(ScreenshotTest, UnwritableFileIsAnErrorNotACrash) {
    EXPECT_FALSE(RenderSystem::Screenshot("/no/such/folder/shot.png"));
    EXPECT_EQ(ErrorsMentioning("/no/such/folder/shot.png"), 1);
}

}  // namespace
