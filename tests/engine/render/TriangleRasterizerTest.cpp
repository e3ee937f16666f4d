// TriangleRasterizer: banded drawing matches drawing in one go, shades and blending, and a
// row's last pixels blend the same at the image edge as inside it.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/TriangleRasterizer.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

std::vector<uint32_t> Draw(const std::vector<ScreenVertex>& corners,
                           const std::vector<int>& bandEdges) {
    std::vector<uint32_t> pixels(kWidth * kHeight, 0xFF000000u);
    for (size_t b = 0; b + 1 < bandEdges.size(); ++b) {
        TriangleRasterizer band(pixels.data(), kWidth, kWidth, bandEdges[b], bandEdges[b + 1]);
        for (size_t i = 0; i + 2 < corners.size(); i += 3) {
            band.Fill(corners[i], corners[i + 1], corners[i + 2]);
        }
    }
    return pixels;
}

TEST(TriangleRasterizerTest, BandsTogetherMatchOneWholeImage) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> x(-10, kWidth + 10), y(-10, kHeight + 10);
    std::uniform_int_distribution<uint32_t> colour(0, 0xFFFFFFFFu);
    std::vector<ScreenVertex> corners;
    for (int i = 0; i < 3 * 200; ++i) {
        // A third of the triangles flat, a third alpha ramps, a third full ramps.
        uint32_t argb =
            i % 9 < 3 ? 0x80FF8040u
                      : (i % 9 < 6 ? (colour(random) & 0xFF000000u) | 0x2080FFu : colour(random));
        corners.push_back({x(random), y(random), argb});
    }
    EXPECT_EQ(Draw(corners, {0, 7, 20, 21, kHeight}), Draw(corners, {0, kHeight}));
}

TEST(TriangleRasterizerTest, PixelCentresDecideCoverage) {
    // A 4x2 rectangle from two opaque triangles, corners on pixel edges.
    std::vector<ScreenVertex> quad = {{2, 3, 0xFFFF0000u}, {6, 3, 0xFFFF0000u},
                                      {6, 5, 0xFFFF0000u}, {2, 3, 0xFFFF0000u},
                                      {6, 5, 0xFFFF0000u}, {2, 5, 0xFFFF0000u}};
    std::vector<uint32_t> pixels = Draw(quad, {0, kHeight});
    int red = 0;
    for (int row = 0; row < kHeight; ++row)
        for (int column = 0; column < kWidth; ++column) {
            bool inside = column >= 2 && column < 6 && row >= 3 && row < 5;
            uint32_t p = pixels[static_cast<size_t>(row * kWidth + column)];
            EXPECT_EQ(p, inside ? 0xFFFF0000u : 0xFF000000u) << column << "," << row;
            red += inside ? 1 : 0;
        }
    EXPECT_EQ(red, 8);
}

TEST(TriangleRasterizerTest, TranslucencyAndRampsBlendOverWhatIsThere) {
    std::vector<uint32_t> pixels(kWidth * kHeight, 0xFF0000FFu);  // blue
    TriangleRasterizer all(pixels.data(), kWidth, kWidth, 0, kHeight);
    // Half-transparent white over everything, then a red-to-green ramp along x.
    all.Fill({0, 0, 0x80FFFFFFu}, {200, 0, 0x80FFFFFFu}, {0, 200, 0x80FFFFFFu});
    uint32_t blended = pixels[0];
    EXPECT_EQ(blended >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>((blended >> 16) & 0xFF), 128, 1);
    EXPECT_NEAR(static_cast<int>(blended & 0xFF), 255, 1);
    all.Fill({0, 10, 0xFFFF0000u}, {64, 10, 0xFF00FF00u}, {0, 20, 0xFFFF0000u});
    all.Fill({64, 10, 0xFF00FF00u}, {64, 20, 0xFF00FF00u}, {0, 20, 0xFFFF0000u});
    uint32_t middle = pixels[15 * kWidth + 32];
    EXPECT_NEAR(static_cast<int>((middle >> 16) & 0xFF), 127, 2);
    EXPECT_NEAR(static_cast<int>((middle >> 8) & 0xFF), 128, 2);
    EXPECT_EQ(middle & 0xFF, 0u);
}

TEST(TriangleRasterizerTest, ARowsLastPixelsBlendAlikeAtTheImageEdgeAndInsideIt) {
    // Translucent flat fills, alpha ramps and colour ramps over a patterned background, drawn
    // in a wide image and in narrow ones whose right edge cuts the spans one to three pixels
    // after a group of four: the columns both images hold must match byte for byte.
    constexpr int kRows = 16, kWide = 24;
    std::mt19937 random(5);
    std::uniform_real_distribution<float> x(-4.0f, 12.0f), y(-2.0f, 18.0f);
    std::uniform_int_distribution<uint32_t> colour(0, 0xFFFFFFFFu);
    std::vector<ScreenVertex> corners;
    for (int i = 0; i < 3 * 120; ++i) {
        uint32_t argb = colour(random);
        if (i % 9 < 3) argb = 0x90C04020u;
        if (i % 9 >= 3 && i % 9 < 6) argb = (argb & 0xFF000000u) | 0x30A0E0u;
        corners.push_back({x(random), y(random), argb});
    }
    auto drawn = [&](int width) {
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * kRows);
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < width; ++column)
                pixels[static_cast<size_t>(row * width + column)] =
                    0xFF000000u | static_cast<uint32_t>((row * 31 + column) * 0x010305);
        TriangleRasterizer image(pixels.data(), width, width, 0, kRows);
        for (size_t i = 0; i + 2 < corners.size(); i += 3)
            image.Fill(corners[i], corners[i + 1], corners[i + 2]);
        return pixels;
    };
    const std::vector<uint32_t> wide = drawn(kWide);
    for (int narrow : {4, 5, 6, 7, 9}) {
        const std::vector<uint32_t> cut = drawn(narrow);
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < narrow; ++column)
                ASSERT_EQ(cut[static_cast<size_t>(row * narrow + column)],
                          wide[static_cast<size_t>(row * kWide + column)])
                    << "width " << narrow << " at " << column << "," << row;
    }
}

}  // namespace
