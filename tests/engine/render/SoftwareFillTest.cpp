// The software fills: the four-pixel blend gives the rounded source-over bytes the one-pixel
// blend gives, four-lane ramps give the bytes of the one-pixel ramp, and a frame cut into
// bands on all CPUs is byte for byte the frame drawn in one band on one CPU.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/SurfaceCanvas.h"

#include "tests/support/OneCpu.h"

namespace {

// Checks the software fills on three levels: single blends against the plain per-channel formula
// here, ramp lanes against a table of known bytes, and whole frames that SurfaceCanvas draws into
// an SDL surface. The formula rounds through the added 127: source 255 over 0 at coverage 128
// gives (32640 + 127) / 255 = 128. Frame tests go through Drawn, which fills the surface with a
// chosen value first, so that leftovers of an earlier frame would show. Random input comes from
// fixed seeds, so a failure repeats on the next run.
uint32_t RoundedSourceOver(uint32_t dst, uint32_t src, uint32_t a) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
    }
    return out;
}

TEST(PixelBlendTest, FourAtATimeMatchTheRoundedBlendForEveryCoverage) {
    using namespace PixelBlend;
    std::mt19937 random(3);  // 32-bit values
    auto word = [&random] { return static_cast<uint32_t>(random()); };
    for (uint32_t a = 0; a < 256; ++a) {
        const U32x4 dst = {word(), word(), word(), word()};
        // The source is made opaque, so coverage alone decides how much of the destination
        // remains.
        const uint32_t src = word() | 0xFF000000u;
        // The lanes get different coverages so that a mix-up between lanes shows: a = 10 gives 10,
        // 245, 5 and 255. The last lane is fully covered and must return the source unchanged.
        const U32x4 coverage = {a, 255 - a, a / 2, 255};
        // Adding a scalar to a zero vector puts src into all four lanes.
        const U32x4 blended =
            Four(dst, BlueRed(U32x4{} + src), GreenAlpha(U32x4{} + src), Spread(coverage));
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(blended[i], RoundedSourceOver(dst[i], src, coverage[i])) << "a " << a;
            ASSERT_EQ(One(dst[i], src, coverage[i]), blended[i]) << "a " << a;
        }
    }
}

TEST(PixelBlendTest, RampBytesAreTheClampedWholePartOfEachLane) {
    struct Case {
        int32_t fixed;
        uint32_t byte;
    };
    // The values carry 16 fraction bits: 0x7F8000 is 127.5 and gives 127. 0x1000000 is 256, whose
    // low byte is 0, so it shows that large values are clamped rather than cut off; negative ones
    // clamp to 0.
    const Case cases[] = {{0, 0},          {0xFFFF, 0},      {0x10000, 1},      {0x7F8000, 127},
                          {0xFF0000, 255}, {0xFFFFFF, 255},  {0x1000000, 255},  {-1, 0},
                          {-0x10000, 0},   {-0x3FFFFFFF, 0}, {0x3FFFFFFF, 255}, {0x1FF0000, 255}};
    // The loop below loads four cases per round, so a table of another length would be read past
    // its end.
    static_assert(std::size(cases) % 4 == 0, "four lanes at a time");
    for (size_t i = 0; i < std::size(cases); i += 4) {
        PixelBlend::I32x4 lanes{};
        for (size_t k = 0; k < 4; ++k)
            lanes[k] = cases[i + k].fixed;
        const PixelBlend::U32x4 bytes = PixelBlend::RampBytes(lanes);
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(bytes[k], cases[i + k].byte) << lanes[k];
    }
}

// Overlapping translucent ramps and flat shapes, many crossing band edges.
DrawList BusyList(int width, int height) {
    DrawList list;
    std::mt19937 random(11);
    // Corners reach up to 20 pixels past each side, so many triangles are also clipped by the
    // surface.
    std::uniform_real_distribution<float> x(-20.0f, static_cast<float>(width) + 20.0f),
        y(-20.0f, static_cast<float>(height) + 20.0f), channel(0.0f, 1.0f);
    for (int i = 0; i < 400; ++i) {
        std::vector<DrawVertex> corners;
        // The triangles take turns by i % 3: 0 has one colour throughout, 1 shares red, green and
        // blue but varies alpha per corner, and 2 varies all four channels.
        const bool flat = i % 3 == 0;
        const Color shared(channel(random), channel(random), channel(random), channel(random));
        for (int k = 0; k < 3; ++k) {
            Color c =
                flat ? shared
                     : Color(channel(random), channel(random), channel(random), channel(random));
            if (i % 3 == 1) c = Color(shared.r, shared.g, shared.b, channel(random));
            corners.push_back({Vector2(x(random), y(random)), c});
        }
        list.Triangles(corners, {0, 1, 2});
    }
    return list;
}

// The frame drawn over a surface holding `before` (the last frame's leftovers).
std::vector<uint32_t> Drawn(const DrawList& list, int width, int height,
                            uint32_t before = 0xDEADBEEFu) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, before);
    SurfaceCanvas canvas(surface);
    canvas.Draw(list, Color(0.1f, 0.2f, 0.3f));
    const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
    // Taken before the surface is freed, since the pixels belong to it. Rows are read as following
    // one another without gaps, which fits 32-bit pixels.
    std::vector<uint32_t> copy(pixels, pixels + static_cast<size_t>(width) * height);
    SDL_FreeSurface(surface);
    return copy;
}

TEST(SurfaceCanvasTest, BandsOnAllCpusDrawTheFrameOneBandDraws) {
    constexpr int kWidth = 300, kHeight = 1000;
    const DrawList list = BusyList(kWidth, kHeight);
    const std::vector<uint32_t> banded = Drawn(list, kWidth, kHeight);
    std::vector<uint32_t> single;
    {
        // Drawing has to happen inside this scope, where the thread is pinned; the banded frame
        // was drawn before it.
        OneCpu pin;
        if (!pin.pinned()) GTEST_SKIP() << "needs two CPUs and a way to pin the thread";
        single = Drawn(list, kWidth, kHeight);
    }
    // Counting gives one number on failure instead of a dump of two 300,000-pixel vectors.
    int differing = 0;
    for (size_t i = 0; i < banded.size(); ++i)
        differing += banded[i] != single[i] ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

// A floor fanned from its centre, as the sprite shapes fill a rect, then a small shape on it.
DrawList FloorList(const Rect& floor, Color color) {
    DrawList list;
    // Corner 0 is the centre shared by four triangles; the last one, 0, 4, 1, closes the fan.
    std::vector<DrawVertex> fan = {{floor.center(), color},
                                   {floor.min(), color},
                                   {Vector2(floor.xMax(), floor.y), color},
                                   {floor.max(), color},
                                   {Vector2(floor.x, floor.yMax()), color}};
    list.Triangles(fan, {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1});
    list.Triangles({{{10, 10}, Color::red()}, {{30, 10}, Color::red()}, {{20, 30}, Color::red()}},
                   {0, 1, 2});
    return list;
}

TEST(SurfaceCanvasTest, AFloorOverEveryPixelLeavesNothingOfTheLastFrame) {
    constexpr int kWidth = 64, kHeight = 96;
    // 0.1, 0.2 and 0.3 of 255 round to 26, 51 and 77, which are 0x1A, 0x33 and 0x4D.
    const uint32_t clear = 0xFF1A334Du;  // the clear colour Drawn uses
    struct Case {
        Rect floor;
        Color color;
        uint32_t cornerPixel;  // top-left, where a floor that falls short shows the clear
    };
    const Color floorColor(1.0f, 1.0f, 0.0f);
    const Color fading(1.0f, 1.0f, 0.0f, 0.5f);
    // The first floor spans -10 to 74 by -10 to 106 and covers all 64x96 pixels. The second leaves
    // column 0 bare, and the third ends at y 95.4, short of the top row's centre at 95.5. The last
    // covers everything at half alpha, so the clear colour shows through: red is (255 * 128 + 26 *
    // 127 + 127) / 255 = 141, or 0x8D.
    for (const Case& c : {Case{Rect(-10, -10, 84, 116), floorColor, 0xFFFFFF00u},
                          Case{Rect(1, -10, 84, 116), floorColor, clear},
                          Case{Rect(-10, -10, 84, 105.4f), floorColor, clear},
                          Case{Rect(-10, -10, 84, 116), fading, 0xFF8D9926u}}) {
        // The same list is drawn over zeros and over Drawn's default filling. A pixel that was
        // neither cleared nor fully covered would differ between the two.
        const std::vector<uint32_t> fresh = Drawn(FloorList(c.floor, c.color), kWidth, kHeight, 0);
        const std::vector<uint32_t> reused = Drawn(FloorList(c.floor, c.color), kWidth, kHeight);
        EXPECT_EQ(fresh, reused) << c.floor.x << " " << c.floor.height;
        EXPECT_EQ(reused.front(), c.cornerPixel) << c.floor.x << " " << c.floor.height;
    }
}

}  // namespace
