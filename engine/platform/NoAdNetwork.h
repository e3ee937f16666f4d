// NoAdNetwork: the ad network of the player edition, which has no ad mediation SDK. It never
// fills an interstitial, banner or app-open request (the game's flows go on as they do without
// fill, and no load ever reports a failure), and it grants every rewarded request at once, as
// if the ad had been watched to the end: the reward and then the close arrive in the next
// frame, and a short "Reward!" toast says so (toastShowing). Nothing is ever shown, so the
// game reports no ad events to analytics (showsAds). Depends on FrameLoop, Time and Debug.
#pragma once

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/AdNetwork.h"

class NoAdNetwork : public AdNetwork {
public:
    static constexpr const char* kNetworkName = "NoNetwork";
    static constexpr float kToastSeconds = 1.2f;

    NoAdNetwork();
    ~NoAdNetwork() override;
    NoAdNetwork(const NoAdNetwork&) = delete;
    NoAdNetwork& operator=(const NoAdNetwork&) = delete;

    void Initialize(const std::string& sdkKey, std::function<void()> onInitialized) override;
    bool initialized() const override { return initialized_; }
    void SetCallbacks(AdFormat format, AdCallbacks callbacks) override;
    void Load(AdFormat format, const std::string& unitId) override;
    bool IsReady(const std::string& unitId) const override;
    void Show(const std::string& unitId, const std::optional<std::string>& placement) override;
    void CreateBanner(const std::string&, const BannerOptions&) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    bool showsAds() const override { return false; }

    // Time::unscaledTime() of every reward granted so far.
    const std::vector<float>& rewards() const { return rewards_; }
    // Whether the "Reward!" toast of the last reward is still on screen.
    bool toastShowing() const;
    // 1 while the toast shows, fading to 0 over its last third.
    float toastOpacity() const;

private:
    struct Pending {
        int requestFrame;
        std::function<void()> run;
    };
    // Runs `event` in the frame after this one.
    void Later(std::function<void()> event);
    void Tick();
    void Grant(const AdInfo& info);

    int hookId_ = 0;
    bool initialized_ = false;
    std::array<AdCallbacks, kAdFormatCount> callbacks_;
    std::set<std::string> rewardedUnits_;
    std::vector<Pending> events_;
    std::vector<float> rewards_;
};
