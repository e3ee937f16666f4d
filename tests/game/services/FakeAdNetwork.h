// An ad network that a test drives by hand: it records every load and show with the game
// time, answers readiness from a set the test fills, and lets the test fire any event of any
// format synchronously, as the SDK would inside a frame.
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Time.h"
#include "engine/platform/AdNetwork.h"

class FakeAdNetwork : public AdNetwork {
public:
    struct Call {
        AdFormat format;
        std::string unitId;
        float time;
    };

    void Initialize(const std::string&, std::function<void()> onInitialized) override {
        onInitialized_ = std::move(onInitialized);
    }
    bool initialized() const override { return initialized_; }
    void SetCallbacks(AdFormat format, AdCallbacks callbacks) override {
        callbacks_[static_cast<size_t>(format)] = std::move(callbacks);
    }
    void Load(AdFormat format, const std::string& unitId) override {
        loads.push_back({format, unitId, Time::time()});
    }
    bool IsReady(const std::string& unitId) const override { return ready.count(unitId) > 0; }
    void Show(const std::string& unitId, const std::optional<std::string>& placement) override {
        shows.push_back(unitId);
        showPlacements.push_back(placement);
        ready.erase(unitId);
    }
    void CreateBanner(const std::string& unitId, const BannerOptions& options) override {
        bannerUnit = unitId;
        bannerOptions = options;
    }
    void ShowBanner(const std::string&) override { bannerShown = true; }
    void HideBanner(const std::string&) override { bannerShown = false; }

    // The SDK reports that it is up.
    void FinishInitialize() {
        initialized_ = true;
        if (onInitialized_) onInitialized_();
    }
    AdCallbacks& on(AdFormat format) { return callbacks_[static_cast<size_t>(format)]; }
    AdInfo Info(AdFormat format, const std::string& unitId) const {
        return AdInfo{unitId, format, "FakeNetwork", std::nullopt, 0.25};
    }
    // Loads of one format, in order.
    std::vector<Call> LoadsOf(AdFormat format) const {
        std::vector<Call> found;
        for (const Call& c : loads)
            if (c.format == format) found.push_back(c);
        return found;
    }

    std::vector<Call> loads;
    std::vector<std::string> shows;
    std::vector<std::optional<std::string>> showPlacements;
    std::set<std::string> ready;
    std::string bannerUnit;
    BannerOptions bannerOptions;
    bool bannerShown = false;

private:
    bool initialized_ = false;
    std::function<void()> onInitialized_;
    std::array<AdCallbacks, kAdFormatCount> callbacks_;
};
