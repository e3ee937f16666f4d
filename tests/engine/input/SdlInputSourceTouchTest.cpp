// The window's touch input: the first touch is left to SDL's mouse emulation (the primary
// finger), every further touch is a finger of its own at its place on the logical screen,
// and finger numbers free up when their touch lifts.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/input/SdlInputSource.h"

namespace {
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

class SdlInputSourceTouchTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    static void Touch(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        SDL_PushEvent(&event);
    }
    void Poll() {
        state_.Advance();
        source_.Poll(state_);
    }

    SdlInputSource source_{kWidth, kHeight};
    InputState state_;
};

TEST_F(SdlInputSourceTouchTest, FurtherTouchesBecomeFingersAtTheirPlaceWithYUp) {
    Touch(SDL_FINGERDOWN, 70, 0.5f, 0.5f);  // the mouse's touch: the mouse reports it
    Touch(SDL_FINGERDOWN, 71, 0.25f, 0.75f);
    Touch(SDL_FINGERDOWN, 72, 1.0f, 0.0f);
    Poll();
    EXPECT_EQ(state_.FindTouch(0), nullptr);
    const ::Touch* second = state_.FindTouch(1);
    const ::Touch* third = state_.FindTouch(2);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_FLOAT_EQ(second->position.x, 270.0f);
    EXPECT_FLOAT_EQ(second->position.y, 480.0f);
    EXPECT_FLOAT_EQ(third->position.x, 1080.0f);
    EXPECT_FLOAT_EQ(third->position.y, 1920.0f);

    Touch(SDL_FINGERMOTION, 71, 0.5f, 0.25f);
    Poll();
    EXPECT_FLOAT_EQ(state_.FindTouch(1)->position.x, 540.0f);
    EXPECT_FLOAT_EQ(state_.FindTouch(1)->position.y, 1440.0f);
}

TEST_F(SdlInputSourceTouchTest, ALiftedFingersNumberGoesToTheNextTouch) {
    Touch(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    Touch(SDL_FINGERDOWN, 2, 0.1f, 0.1f);
    Touch(SDL_FINGERDOWN, 3, 0.2f, 0.2f);
    Poll();
    Touch(SDL_FINGERUP, 2, 0.1f, 0.1f);
    Poll();
    Poll();  // the ended touch goes
    EXPECT_EQ(state_.FindTouch(1), nullptr);
    Touch(SDL_FINGERDOWN, 4, 0.3f, 0.3f);
    Poll();
    ASSERT_NE(state_.FindTouch(1), nullptr);
    EXPECT_FLOAT_EQ(state_.FindTouch(1)->position.x, 324.0f);
    EXPECT_NE(state_.FindTouch(2), nullptr);  // touch 3 keeps its number
}

TEST_F(SdlInputSourceTouchTest, AfterTheMousesTouchLiftsTheNextLoneTouchIsTheMousesAgain) {
    Touch(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    Touch(SDL_FINGERUP, 1, 0.5f, 0.5f);
    Touch(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    Poll();
    EXPECT_TRUE(state_.touches().empty());
}
}  // namespace
