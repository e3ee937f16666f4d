// The SDL backends: the renderer canvas (window path) draws what the offscreen canvas draws, and
// opening a window without a usable display is an error that points to --headless.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/render/SdlCanvas.h"
#include "engine/render/SurfaceCanvas.h"
#include "engine/render/WindowRenderBackend.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using SdlBackendsTest = RenderTest;

// Compares two ways of drawing the same list, one through an SDL renderer and one straight onto a
// surface, and checks how opening a window fails. Both pictures go into a Surface of equal size
// and format, so pixels can be compared as packed integers. A few chosen pixels are tested
// closely, then the whole image more loosely. EnvironmentVariable sets up the failing case and
// undoes it afterwards.
struct Surface {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    ~Surface() { SDL_FreeSurface(pixels); }
    uint32_t At(int x, int row) const {
        // The pitch is in bytes and may include padding, so dividing by 4 gives the row length in
        // pixels.
        return static_cast<const uint32_t*>(pixels->pixels)[row * pixels->pitch / 4 + x];
    }
};

int ChannelGap(uint32_t a, uint32_t b) {
    int gap = 0;
    // Shifts 0, 8 and 16 cover blue, green and red; alpha is ignored. For 0x204060 against
    // 0x234061 the gap is 3, the largest of the channel differences.
    for (int shift = 0; shift < 24; shift += 8) {
        gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                     static_cast<int>((b >> shift) & 0xFF)));
    }
    return gap;
}

TEST_F(SdlBackendsTest, RendererCanvasMatchesTheOffscreenCanvas) {
    DrawList list;
    list.Sprite("Panel", Rect(20, 200, 230, 180), Color::white());
    list.Sprite("Star", Rect(60, 60, 120, 120), Color(1, 0.8f, 0.1f, 0.8f), 12.0f);
    list.Sprite("Button", Rect(40, 20, 190, 60), Color::FromHex(0x4CD964), 0.0f, 0.6f);
    list.Text("Level 3", Rect(20, 200, 230, 180), 36, Color::black(), TextAlign::MiddleCenter);
    Color sky = Color::FromHex(0x204060);

    Surface ours;
    SurfaceCanvas(ours.pixels).Draw(list, sky);
    Surface sdl;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl.pixels);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        // The inner scope ends the canvas before the renderer it draws with is destroyed.
        SdlCanvas canvas(renderer);
        canvas.Draw(list, sky, 480);
        // SDL queues render commands, so they must be flushed before the surface's pixels are
        // read.
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    // Draw list y counts from the bottom and rows from the top. This spot, at y = 370, is inside
    // the panel's top edge and above the text.
    EXPECT_EQ(ChannelGap(sdl.At(135, 480 - 370), 0xFFFFFF), 0) << "panel";
    EXPECT_EQ(ChannelGap(sdl.At(2, 2), 0x204060), 0) << "sky";
    // The star is translucent, so the two blends may round differently by a step or two.
    EXPECT_LE(ChannelGap(sdl.At(120, 480 - 120), ours.At(120, 480 - 120)), 2) << "star";
    // The two rasterisers sample edges and place text a fraction of a pixel apart, so a pixel
    // matches when each of its channels lies within the range of its neighbours' in the other
    // image.
    auto matchesNearby = [&](int x, int row) {
        for (int shift = 0; shift < 24; shift += 8) {
            // The range starts inside out, so the first sample sets both ends.
            int lo = 255, hi = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    // Clamping makes border pixels reuse the edge instead of reading outside the
                    // surface.
                    uint32_t p = sdl.At(std::clamp(x + dx, 0, 269), std::clamp(row + dy, 0, 479));
                    lo = std::min(lo, static_cast<int>((p >> shift) & 0xFF));
                    hi = std::max(hi, static_cast<int>((p >> shift) & 0xFF));
                }
            int ourChannel = static_cast<int>((ours.At(x, row) >> shift) & 0xFF);
            // In a flat area where the neighbours are all 64, values from 56 to 72 pass. Across an
            // edge the range is wide, which absorbs the shift.
            if (ourChannel < lo - 8 || ourChannel > hi + 8) return false;
        }
        return true;
    };
    int differing = 0;
    for (int row = 0; row < 480; ++row)
        for (int x = 0; x < 270; ++x)
            differing += matchesNearby(x, row) ? 0 : 1;
    EXPECT_EQ(differing, 0);
}

// Sets a variable for the length of a scope. The old value is copied before setenv, which may
// invalidate the pointer from getenv. The name is kept as a pointer, so it must outlive the
// object, as a literal does.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~EnvironmentVariable() {
        if (old_.empty()) {
            unsetenv(name_);
        } else {
            setenv(name_, old_.c_str(), 1);
        }
    }

private:
    const char* name_;
    std::string old_;
};

TEST_F(SdlBackendsTest, WindowWithoutADisplaySuggestsHeadless) {
    // Must be set before Open(), because SDL reads the driver name when video starts. No driver
    // has this name, so opening fails even on a machine with a display.
    EnvironmentVariable driver("SDL_VIDEODRIVER", "no-such-display");
    EXPECT_EQ(WindowRenderBackend::Open("Loo Dash", 540, 960), nullptr);
    EXPECT_EQ(ErrorsMentioning("--headless"), 1);
}

}  // namespace
