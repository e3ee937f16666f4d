// AdEvents: what the ad network tells its caller — the impression an event is about, the
// error of a failed load or display, a granted reward — and the per-format set of callbacks
// that receives them. Plain data shared by AdNetwork and its implementations.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "engine/platform/AdFormat.h"

enum class AdErrorCode { NoFill, NotReady, AlreadyShowing, NotInitialized, InvalidUnit };

std::string AdErrorCodeName(AdErrorCode code);

struct AdError {
    AdErrorCode code = AdErrorCode::NoFill;
    std::string message;
};

// One advertisement: which unit and format, where the game showed it and what it earned.
struct AdInfo {
    std::string unitId;
    AdFormat format = AdFormat::Interstitial;
    std::string networkName;
    std::optional<std::string> placement;  // none for app-open ads and banners
    double revenueUsd = 0.0;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// Any callback may be left empty. All of them arrive on the main thread, inside a frame.
struct AdCallbacks {
    std::function<void(const AdInfo&)> loaded;
    std::function<void(const std::string& unitId, const AdError&)> loadFailed;
    std::function<void(const AdInfo&)> displayed;
    std::function<void(const AdInfo&, const AdError&)> displayFailed;
    std::function<void(const AdInfo&)> clicked;
    std::function<void(const AdInfo&)> hidden;
    std::function<void(const AdInfo&)> revenuePaid;
    std::function<void(const AdInfo&, const AdReward&)> rewardGranted;
};

enum class BannerPosition { TopCenter, BottomCenter };

struct BannerOptions {
    BannerPosition position = BannerPosition::BottomCenter;
    Color background = Color(0, 0, 0, 0);
    float width = 320.0f;
    bool adaptive = false;
};
