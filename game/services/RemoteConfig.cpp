// RemoteConfig: the fetch, its debug lines and the preference-backed values.
#include "game/services/RemoteConfig.h"

#include "engine/assets/JsonUtility.h"
#include "engine/base/Debug.h"
#include "engine/platform/PlatformServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"

// FetchDataAsync starts a request whose callback reaches FetchComplete; on success GetData copies
// the remote values through the setters into the preference store. Readers go through the getters
// and so never wait for the network. The level table is stored as text and becomes levelConfig
// only when LoadLevelData is called.
LOODASH_REGISTER_COMPONENT(RemoteConfig);

namespace {
// Remote keys, as the server names them.
constexpr const char* kRemoteLevelShowAds = "level_show_ads";
constexpr const char* kRemoteTimeShowAds = "time_show_ads";
constexpr const char* kRemoteCheckInternet = "check_internet";
constexpr const char* kRemoteLevels = "levels";

// A failure with a reason other than these two logs nothing here.
void LogFailure(const RemoteFetchInfo& fetch) {
    if (fetch.reason == RemoteFetchFailure::Throttled)
        Debug::Log("Fetch throttled until " + WallClock::ToIsoText(fetch.throttledUntil));
    else if (fetch.reason == RemoteFetchFailure::Error)
        Debug::Log("Fetch failed for unknown reason");
}
}  // namespace

void RemoteConfig::Visit(FieldVisitor& v) {
    Singleton<RemoteConfig>::Visit(v);
    v("levelDatas", levelDatas);
}

void RemoteConfig::FetchDataAsync() {
    Debug::Log("Fetching data...");
    // The answer may come after this component is destroyed, so the callback holds a Ref and tests
    // it instead of using a bare this.
    Ref<RemoteConfig> self = this;
    PlatformServices::remoteConfig().Fetch(0.0, [self](const RemoteFetchInfo& fetch) {
        if (self) self->FetchComplete(fetch);
    });
}

void RemoteConfig::FetchComplete(const RemoteFetchInfo& fetch) {
    // The service has no cancellation: a fetch either failed or completed.
    if (fetch.status == RemoteFetchStatus::Failure)
        Debug::Log("Fetch encountered an error.");
    else
        Debug::Log("Fetch completed successfully!");
    RemoteConfigService& service = PlatformServices::remoteConfig();
    // The branch below follows the service's own current status, not the fetch argument, which
    // only chose the log line above.
    const RemoteFetchInfo& info = service.info();
    Debug::Log(RemoteFetchStatusName(info.status));
    switch (info.status) {
        case RemoteFetchStatus::Success:
            // The stand-in activates at once; the values are read without waiting anyway.
            service.Activate([](bool) {});
            // Values are stored on success alone, so a failed or pending fetch keeps what an
            // earlier run stored.
            GetData();
            break;
        case RemoteFetchStatus::Failure:
            LogFailure(info);
            break;
        case RemoteFetchStatus::Pending:
            Debug::Log("Latest Fetch call still pending.");
            break;
    }
}

void RemoteConfig::GetData() {
    const RemoteConfigService& service = PlatformServices::remoteConfig();
    SetLevelShowAds(static_cast<int>(service.GetInt64(kRemoteLevelShowAds)));
    // The remote value is read as a whole number of seconds and then widened: 15 is stored as
    // 15.0.
    SetTimeShowAds(static_cast<float>(service.GetInt64(kRemoteTimeShowAds)));
    SetCheckInternet(service.GetBool(kRemoteCheckInternet));
    SetLevelDatas(service.GetString(kRemoteLevels));
}

void RemoteConfig::LoadLevelData() {
    // Parsing fills a local first, so a table that fails partway cannot leave levelConfig half
    // overwritten.
    LevelConfig parsed;
    std::string error;
    if (!JsonUtility::FromJsonOverwrite(LevelDatas(), parsed, &error)) {
        Debug::LogError("RemoteConfig: the level table is not valid level JSON (" + error + ")");
        return;
    }
    levelConfig = std::move(parsed);
}

int RemoteConfig::LevelShowAds() {
    return PlayerPrefs::GetInt(kLevelShowAdsKey, kDefaultLevelShowAds);
}

void RemoteConfig::SetLevelShowAds(int value) {
    PlayerPrefs::SetInt(kLevelShowAdsKey, value);
}

float RemoteConfig::TimeShowAds() {
    return PlayerPrefs::GetFloat(kTimeShowAdsKey, kDefaultTimeShowAds);
}

void RemoteConfig::SetTimeShowAds(float value) {
    PlayerPrefs::SetFloat(kTimeShowAdsKey, value);
}

bool RemoteConfig::CheckInternet() {
    // A missing key counts as on, and only exactly 1 reads true; a stored 2 would read false.
    return PlayerPrefs::GetInt(kCheckInternetKey, 1) == 1;
}

void RemoteConfig::SetCheckInternet(bool value) {
    PlayerPrefs::SetInt(kCheckInternetKey, value ? 1 : 0);
}

std::string RemoteConfig::LevelDatas() const {
    // This getter needs an instance, unlike the static ones, because its default is the levelDatas
    // member.
    return PlayerPrefs::GetString(kLevelDatasKey, levelDatas);
}

void RemoteConfig::SetLevelDatas(const std::string& value) {
    PlayerPrefs::SetString(kLevelDatasKey, value);
}
