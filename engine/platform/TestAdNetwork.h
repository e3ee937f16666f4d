// TestAdNetwork: the desktop ad network. It behaves as a mediation SDK serving test ads:
// loads take `ads.loadSeconds` of unscaled game time and fill with probability `ads.fill`
// (settings), drawn from a generator seeded from Random when the SDK initialises, so a seeded
// run fills and earns the same way every time. Events are queued and delivered by a frame
// hook (in the tweens phase, after Update), never from inside a call.
// A shown full-screen ad stays on screen until Close, CompleteReward or CloseByPlayer; while
// it shows it takes all input (blocksInput, for the UI event system and the driver) and the
// application is paused: paused as it appears, resumed before its hidden event.
// A rewarded ad counts down kRewardCountdownSeconds of unscaled time; the player's close
// button grants its reward only once the countdown is over.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/AdNetwork.h"

class TestAdNetwork : public AdNetwork {
public:
    static constexpr const char* kNetworkName = "TestNetwork";
    static constexpr float kRewardCountdownSeconds = 5.0f;
    // A banner that found no fill asks again after this long, as the real SDK refreshes.
    static constexpr float kBannerRefreshSeconds = 30.0f;

    // The full-screen ad on screen, as the window describes it on its panel.
    struct ShowingAd {
        AdFormat format;
        std::optional<std::string> placement;
        float secondsLeft;  // of a rewarded ad's countdown; 0 for the other formats
    };
    // One ad that appeared (Time::time() when it did).
    struct Impression {
        AdFormat format;
        std::optional<std::string> placement;
        float time;
    };

    TestAdNetwork();
    ~TestAdNetwork() override;
    TestAdNetwork(const TestAdNetwork&) = delete;
    TestAdNetwork& operator=(const TestAdNetwork&) = delete;

    void Initialize(const std::string& sdkKey, std::function<void()> onInitialized) override;
    bool initialized() const override { return initialized_; }
    void SetCallbacks(AdFormat format, AdCallbacks callbacks) override;
    void Load(AdFormat format, const std::string& unitId) override;
    bool IsReady(const std::string& unitId) const override;
    void Show(const std::string& unitId, const std::optional<std::string>& placement) override;
    void CreateBanner(const std::string& unitId, const BannerOptions& options) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;

    std::optional<ShowingAd> showing() const;
    // While a full-screen ad shows, no press may reach the game.
    bool blocksInput() const { return showing_.has_value(); }
    bool bannerShowing() const { return banner_.loaded && banner_.wanted; }
    const BannerOptions& bannerOptions() const { return banner_.options; }
    const std::vector<Impression>& shown() const { return shown_; }

    // Each returns false, changing nothing, when no full-screen ad shows (or, for
    // CompleteReward, when the one showing is not rewarded).
    bool Close();
    bool CompleteReward();
    // The panel's close button: a rewarded ad watched to the end grants its reward first.
    bool CloseByPlayer();
    bool Click();
    bool ClickBanner();

private:
    enum class UnitState { Idle, Loading, Ready };
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        UnitState state = UnitState::Idle;
    };
    struct PendingLoad {
        std::string unitId;
        int requestFrame;
        double waitSeconds;
        double elapsed = 0.0;
    };
    struct Showing {
        AdInfo info;
        int shownFrame;
        double watchedSeconds = 0.0;
    };
    struct Banner {
        std::string unitId;
        BannerOptions options;
        bool loaded = false;
        bool wanted = false;
    };

    void Tick();
    void AdvanceLoads();
    void Resolve(const std::string& unitId);
    void StartLoad(const std::string& unitId, double waitSeconds);
    bool FillsLoad();
    void BannerImpression();
    void Dismiss(bool grantReward);
    void RecordImpression(const AdInfo& info);
    bool IsBannerUnit(const std::string& unitId, const char* operation) const;
    AdInfo MakeInfo(const std::string& unitId, AdFormat format,
                    std::optional<std::string> placement) const;
    double NextRevenue(AdFormat format);
    double NextUniform();

    void Enqueue(std::function<void()> event) { events_.push_back(std::move(event)); }
    // Queues one callback of the format's set, looked up when it is delivered.
    template <class Member, class... Args>
    void Fire(AdFormat format, Member member, const Args&... args) {
        Enqueue([this, format, member, args...] {
            auto callback = callbacks_[static_cast<size_t>(format)].*member;
            if (callback) callback(args...);
        });
    }

    int hookId_ = 0;
    bool initialized_ = false;
    std::array<AdCallbacks, kAdFormatCount> callbacks_;
    std::map<std::string, Unit> units_;
    std::vector<PendingLoad> loads_;
    std::vector<std::function<void()>> events_;
    std::optional<Showing> showing_;
    Banner banner_;
    std::vector<Impression> shown_;
    std::mt19937 generator_;
};
