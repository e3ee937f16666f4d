// Drawing the reward toast while the no-ad network says it shows.
#include "app/RewardToast.h"

#include <climits>

#include "engine/platform/NoAdNetwork.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"

namespace {
constexpr float kWidth = 460.0f;
constexpr float kHeight = 150.0f;
// The toast's centre, as a share of the screen height from the bottom: the strip where a
// banner would sit, which no level or menu puts anything in.
constexpr float kCentreHeight = 0.075f;
}  // namespace

void RewardToast::Install() {
    RenderSystem::AddScreenPass(INT_MAX - 2, Draw);
}

void RewardToast::Draw(DrawList& list) {
    const NoAdNetwork* ads = PlatformServices::noAds();
    if (!ads || !ads->toastShowing()) return;
    const float opacity = ads->toastOpacity();
    const float w = static_cast<float>(RenderSystem::screenWidth());
    const float h = static_cast<float>(RenderSystem::screenHeight());
    const Rect pill((w - kWidth) * 0.5f, h * kCentreHeight - kHeight * 0.5f, kWidth, kHeight);
    list.Sprite("Button", pill, Color::FromHex(0x17813F, 0.95f * opacity));
    list.Text(kText, pill, 68, Color(1, 1, 1, opacity), TextAlign::MiddleCenter, true);
}
