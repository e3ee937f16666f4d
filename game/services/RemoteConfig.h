// RemoteConfig: the values a remote configuration service may change without an update —
// the interstitial capping thresholds, an internet-check switch and a level table in JSON.
// One fetch per run (started by AnalyticsManager once analytics is ready) stores every value
// in the preference store; the properties read and write that store at every access, so the
// last fetched values also apply in later runs before (or without) a new fetch.
#pragma once

#include <optional>
#include <string>

#include "engine/platform/RemoteConfigService.h"
#include "game/services/LevelConfig.h"
#include "game/toolkit/Singleton.h"

class RemoteConfig : public Singleton<RemoteConfig> {
    LOODASH_COMPONENT("RemoteConfig")

public:
    // Preference keys of the stored values.
    static constexpr const char* kLevelShowAdsKey = "LevelShowAds";
    static constexpr const char* kTimeShowAdsKey = "TimeShowAds";
    static constexpr const char* kCheckInternetKey = "check_internet";
    static constexpr const char* kLevelDatasKey = "LevelDatas";
    // Values while nothing has been stored.
    static constexpr int kDefaultLevelShowAds = 2;
    static constexpr float kDefaultTimeShowAds = 15.0f;

    void Visit(FieldVisitor& v) override;

    // Starts a fetch that asks the server every time; FetchComplete handles its end.
    void FetchDataAsync();
    // Reports how the fetch ended and, after a successful one, activates and stores the values.
    void FetchComplete(const RemoteFetchInfo& fetch);
    // Copies the four remote values into their properties, as the service returns them.
    void GetData();
    // Parses LevelDatas into levelConfig; an invalid table leaves levelConfig as it was.
    void LoadLevelData();

    static int LevelShowAds();
    static void SetLevelShowAds(int value);
    static float TimeShowAds();
    static void SetTimeShowAds(float value);
    static bool CheckInternet();
    static void SetCheckInternet(bool value);
    // The stored table, or the `levelDatas` setting while none has been stored.
    std::string LevelDatas() const;
    void SetLevelDatas(const std::string& value);

    std::string levelDatas;
    std::optional<LevelConfig> levelConfig;
};
