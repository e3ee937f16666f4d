// Drawing the test ads and their close button.
#include "app/AdOverlay.h"

#include <climits>
#include <cmath>
#include <string>

#include "engine/platform/PlatformServices.h"
#include "engine/platform/TestAdNetwork.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"

namespace {
constexpr float kBannerHeight = 150.0f;
const Color kPanel = Color::FromHex(0x1F2A44, 0.96f);
const Color kAccent = Color::FromHex(0xFFC83D);
const Color kBanner = Color::FromHex(0x2E3B5E);

// Builds the panel text: the kind of ad and, on a second line, its placement when it has one. A
// format that is neither rewarded nor app-open is described as interstitial.
std::string Describe(const TestAdNetwork::ShowingAd& ad) {
    const char* kind = ad.format == AdFormat::Rewarded  ? "rewarded"
                       : ad.format == AdFormat::AppOpen ? "app-open"
                                                        : "interstitial";
    std::string text = std::string("Test ") + kind + " ad";
    if (ad.placement) text += "\n" + *ad.placement;
    return text;
}
}  // namespace

// The order value leaves just one above it, INT_MAX itself, for a pass that has to cover even the
// ads.
void AdOverlay::Install() {
    RenderSystem::AddScreenPass(INT_MAX - 1, Draw);
}

// Draw and Press both take the rectangle from here, so the button on screen and the area that
// closes the ad cannot drift apart. At 1080x1920 it spans x 890 to 1030 and y 1730 to 1870.
Rect AdOverlay::CloseButton() {
    float w = static_cast<float>(RenderSystem::screenWidth());
    float h = static_cast<float>(RenderSystem::screenHeight());
    return Rect(w - 190.0f, h - 190.0f, 140.0f, 140.0f);
}

AdOverlay::Outcome AdOverlay::Press(Vector2 screen) {
    TestAdNetwork* ads = PlatformServices::testAds();
    auto showing = ads ? ads->showing() : std::nullopt;
    // A banner on its own never takes a press; only a full-screen ad does.
    if (!showing) return Outcome::NotTaken;
    if (!CloseButton().Contains(screen)) return Outcome::Swallowed;
    // Closing with 0.2 s left gives Closed, not Rewarded: the countdown has to reach zero first.
    const bool earned = showing->format == AdFormat::Rewarded && showing->secondsLeft <= 0.0f;
    ads->CloseByPlayer();
    return earned ? Outcome::Rewarded : Outcome::Closed;
}

void AdOverlay::Draw(DrawList& list) {
    TestAdNetwork* ads = PlatformServices::testAds();
    if (!ads) return;
    float w = static_cast<float>(RenderSystem::screenWidth());
    float h = static_cast<float>(RenderSystem::screenHeight());
    // The banner is left out while a full-screen ad shows.
    if (ads->bannerShowing() && !ads->showing()) {
        list.Sprite("Square", Rect(0, 0, w, kBannerHeight), kBanner);
        list.Text("Test banner ad", Rect(0, 0, w, kBannerHeight), 48, Color::white(),
                  TextAlign::MiddleCenter, true);
    }
    auto showing = ads->showing();
    if (!showing) return;
    list.Sprite("Square", Rect(0, 0, w, h), kPanel);
    list.Sprite("Panel", Rect(w * 0.1f, h * 0.35f, w * 0.8f, h * 0.3f), Color::white());
    list.Text(Describe(*showing), Rect(w * 0.1f, h * 0.45f, w * 0.8f, h * 0.15f), 64, kPanel,
              TextAlign::MiddleCenter, true);
    if (showing->format == AdFormat::Rewarded) {
        // Rounding up makes 0.2 s left read "1 s", so the countdown never shows 0 before the
        // reward counts as earned in Press.
        std::string note =
            showing->secondsLeft > 0
                ? "Reward in " + std::to_string(static_cast<int>(std::ceil(showing->secondsLeft))) +
                      " s"
                : "Reward earned";
        list.Text(note, Rect(w * 0.1f, h * 0.37f, w * 0.8f, h * 0.08f), 52, kPanel,
                  TextAlign::MiddleCenter);
    }
    Rect close = CloseButton();
    list.Sprite("RoundButton", close, kAccent);
    list.Text("X", close, 72, kPanel, TextAlign::MiddleCenter, true);
}
