// The window's input source on SDL events pushed by hand (no window needed): a click quicker
// than a frame, the wheel, the window's own keys and the back key.
#include "engine/input/SdlInputSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {
constexpr int kHeight = 960;

class SdlInputSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Clears whatever is already in the queue, which SDL shares across the process, so each
        // test polls just the events it pushed.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        source.SetFullscreenToggle([this] { ++toggles; });
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    static void Button(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        // SDL counts y downwards from the top of the window, while the state counts it upwards
        // from the bottom.
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void Key(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
        // Pushes a whole keystroke, down and then up, so a test sees the press in the first frame
        // after it.
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = key;
            e.key.keysym.mod = modifiers;
            SDL_PushEvent(&e);
        }
    }
    // One frame of input.
    void Frame() {
        // Advance comes before Poll: it retires the last frame's presses, releases and wheel turn,
        // and Poll then adds the new events. The other way round, new presses would be aged before
        // a test could read them.
        state.Advance();
        source.Poll(state);
    }

    // The width comes from a 9:16 portrait screen: 960 * 9 / 16 = 540.
    SdlInputSource source{kHeight * 9 / 16, kHeight};
    InputState state;
    int toggles = 0;
};
}  // namespace

TEST_F(SdlInputSourceTest, AClickQuickerThanAFrameGetsAPressFrameAndAReleaseFrame) {
    Button(SDL_MOUSEBUTTONDOWN, 100, 900);
    Button(SDL_MOUSEBUTTONUP, 100, 900);
    Button(SDL_MOUSEBUTTONDOWN, 200, 800);  // and a second click right behind it
    Button(SDL_MOUSEBUTTONUP, 200, 800);
    std::vector<bool> downs, ups;
    // Four button events take a frame each, and the fifth frame shows that nothing is left over.
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
        downs.push_back(state.primaryButton().down);
        ups.push_back(state.primaryButton().up);
    }
    EXPECT_EQ(downs, (std::vector<bool>{true, false, true, false, false}));
    EXPECT_EQ(ups, (std::vector<bool>{false, true, false, true, false}));
    // The place of the second click with y turned over: 960 - 800 = 160.
    EXPECT_EQ(Vector2(state.mousePosition()), Vector2(200, kHeight - 800));
}

TEST_F(SdlInputSourceTest, TheWheelTurnsInNotchesForOneFrame) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -1;
    e.wheel.preciseY = -1.0f;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    // SDL copies the event into its queue, so the same variable can be changed and pushed again.
    SDL_PushEvent(&e);
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling reports it the other way
    SDL_PushEvent(&e);
    SDL_PushEvent(&e);
    Frame();
    // The flipped direction reverses the sign, so the three events count as -1 + 1 + 1 = 1.
    EXPECT_EQ(state.scrollDelta(), Vector2(0, 1));
    Frame();
    EXPECT_EQ(state.scrollDelta(), Vector2::zero());
}

TEST_F(SdlInputSourceTest, F11AndAltEnterBelongToTheWindowAndEscapeToTheGame) {
    Key(SDLK_F11);
    Key(SDLK_RETURN, KMOD_LALT);
    Key(SDLK_RETURN);  // Enter alone is nobody's
    Frame();
    EXPECT_EQ(toggles, 2);
    // Covers both Enter strokes: neither the one with Alt nor the plain one reaches the game as
    // Return.
    EXPECT_FALSE(state.key(KeyCode::Return).down);
    Key(SDLK_ESCAPE);
    Frame();
    EXPECT_TRUE(state.key(KeyCode::Escape).down);
    // Unchanged from before, so Escape went to the game without also toggling fullscreen.
    EXPECT_EQ(toggles, 2);
}
