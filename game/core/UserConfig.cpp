// UserConfig: every setter writes its key at once; Init reads the keys in a fixed order.
#include "game/core/UserConfig.h"

#include <algorithm>
#include <string>

#include "engine/base/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsIntList.h"
#include "game/core/GameManager.h"
#include "game/core/GameplayVariables.h"
#include "game/core/LocalDateTime.h"
#include "game/core/ShopSkinCatalog.h"
#include "game/services/TarvexBridge.h"

namespace {
// Keeps the profile in memory and mirrors it in PlayerPrefs: scalar setters change a field and its
// key together, and unlocking appends to a list and stores that list whole. Instance creates the
// object on first use and gives its pointer to ServiceProfile, but stored values arrive only with
// Init. Init grants the first skins, reads the scalars, copies the best levels into the current
// ones and then loads the lists. The reward check compares owned skins with the catalogue, and the
// daily bonus compares the recorded day with today's midnight.
constexpr const char* kIsFirstPlay = "IsFirstPlay";
constexpr const char* kSkinMaleOwner = "SkinMaleOwner";
constexpr const char* kSkinFemaleOwner = "SkinFemaleOwner";
// The positions must match the cases of RoomList, because UnlockObjRoom uses the room number as an
// index here.
constexpr const char* kRoomKeys[] = {"DecorKiller", "DecorMusician", "DecorThriller"};
constexpr int kRoomCount = 3;

// A stored bool is true only when the stored integer is exactly 1.
bool ReadBool(const char* key, bool defaultValue) {
    // A missing key takes the default, so music starts as true; a stored 2 reads as false whatever
    // the default is.
    return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void WriteInt(int& field, const char* key, int value) {
    field = value;
    PlayerPrefs::SetInt(key, value);
}

void WriteBool(bool& field, const char* key, bool value) {
    field = value;
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// What the list already holds stays in front, which is why loading twice doubles the entries.
void AppendStored(std::vector<int>& list, const char* key) {
    std::vector<int> stored = PrefsIntList::Get(key);
    list.insert(list.end(), stored.begin(), stored.end());
}
}  // namespace

std::unique_ptr<UserConfig>& UserConfig::_instance() {
    // Built on the first call, and returned by reference so that Reset can empty the same pointer
    // Instance fills.
    static std::unique_ptr<UserConfig> instance;
    return instance;
}

UserConfig& UserConfig::Instance() {
    if (!_instance()) {
        _instance() = std::make_unique<UserConfig>();
        ServiceProfile::Provide(_instance().get());
    }
    return *_instance();
}

void UserConfig::Reset() {
    // ServiceProfile gives up its pointer before the object is destroyed, so it is not left
    // pointing at freed memory. References obtained earlier from Instance end here too.
    ServiceProfile::Provide(nullptr);
    _instance().reset();
}

void UserConfig::Init() {
    // Must come before LoadLists: the lists are still empty, so each owner key is first written
    // with skin 0 alone, and the load then finds it.
    UnlockFirstSkins();
    LoadScalars();
    // Needs LoadScalars to have run. With a stored best level of 7, the session begins at level 7.
    curLevel = bestLevel;
    curLevelRopeRescue = bestLevelRopeRescue;
    LoadLists();
}

// A new player owns skin 0 of both characters. The lists loaded next are appended, so on the
// first start skin 0 is in memory twice per character.
void UserConfig::UnlockFirstSkins() {
    if (PlayerPrefs::GetInt(kIsFirstPlay, 0) != 0) return;
    PlayerPrefs::SetInt(kIsFirstPlay, 1);
    UnLockSkin(eTypeCharacter::Male, 0);
    UnLockSkin(eTypeCharacter::Female, 0);
}

void UserConfig::LoadScalars() {
    using G = GameplayVariables;
    bestLevel = PlayerPrefs::GetInt(G::bestLevel, 1);
    bestLevelRopeRescue = PlayerPrefs::GetInt(G::bestLevelRopeRescue, 1);
    coin = PlayerPrefs::GetInt(G::coin, 0);
    dailyLogin = PlayerPrefs::GetInt(G::dailyLogin, 0);
    rate = ReadBool(G::rate, false);
    music = ReadBool(G::music, true);
    sound = ReadBool(G::sound, true);
    vibrate = ReadBool(G::vibrate, true);
    hasAds = ReadBool(G::hasAds, true);
    amountPlay = PlayerPrefs::GetInt(G::amountPlay, 0);
    skinMaleUsing = PlayerPrefs::GetInt(G::skinMaleUsing, 0);
    skinFemaleUsing = PlayerPrefs::GetInt(G::skinFemaleUsing, 0);
    // A missing key reads as -1, which cannot be confused with skin 0 or with Male, whose value is
    // also 0.
    idSkinReward = PlayerPrefs::GetInt(G::idSkinReward, -1);
    typeSkinReward = PlayerPrefs::GetInt(G::typeSkinReward, -1);
}

void UserConfig::LoadLists() {
    AppendStored(skinMaleOwner, kSkinMaleOwner);
    AppendStored(skinFemaleOwner, kSkinFemaleOwner);
    // RoomList returns null outside rooms 0 to 2, so the dereference below holds only while
    // kRoomCount stays within its cases.
    for (int room = 0; room < kRoomCount; ++room)
        AppendStored(*RoomList(room), kRoomKeys[room]);
}

void UserConfig::SetCurLevel(int value) {
    curLevel = value;
    // With a best level of 5, setting level 3 leaves 5 alone, while setting level 6 stores 6 as
    // the new best.
    if (value > bestLevel) SetBestLevel(value);
}

void UserConfig::SetCurLevelRopeRescue(int value) {
    curLevelRopeRescue = value;
    if (value > bestLevelRopeRescue) SetBestLevelRopeRescue(value);
}

// Stores whatever it is given, even a lower level; the rule that the best level only rises belongs
// to SetCurLevel.
void UserConfig::SetBestLevel(int value) {
    WriteInt(bestLevel, GameplayVariables::bestLevel, value);
}
void UserConfig::SetBestLevelRopeRescue(int value) {
    WriteInt(bestLevelRopeRescue, GameplayVariables::bestLevelRopeRescue, value);
}
void UserConfig::SetCoin(int value) {
    // No range is enforced, so a caller that subtracts a price must check the balance first.
    WriteInt(coin, GameplayVariables::coin, value);
}
void UserConfig::SetRate(bool value) {
    WriteBool(rate, GameplayVariables::rate, value);
}
void UserConfig::SetMusic(bool value) {
    WriteBool(music, GameplayVariables::music, value);
}
void UserConfig::SetSound(bool value) {
    WriteBool(sound, GameplayVariables::sound, value);
}
void UserConfig::SetVibrate(bool value) {
    WriteBool(vibrate, GameplayVariables::vibrate, value);
}
void UserConfig::SetHasAds(bool value) {
    WriteBool(hasAds, GameplayVariables::hasAds, value);
}
void UserConfig::SetDailyLogin(int value) {
    WriteInt(dailyLogin, GameplayVariables::dailyLogin, value);
}
void UserConfig::SetTotalSpend(int value) {
    WriteInt(totalSpend, GameplayVariables::totalSpend, value);
}
void UserConfig::SetTotalEarn(int value) {
    WriteInt(totalEarn, GameplayVariables::totalEarn, value);
}
void UserConfig::SetAmountPlay(int value) {
    WriteInt(amountPlay, GameplayVariables::amountPlay, value);
}
void UserConfig::SetSkinMaleUsing(int value) {
    WriteInt(skinMaleUsing, GameplayVariables::skinMaleUsing, value);
}
void UserConfig::SetSkinFemaleUsing(int value) {
    WriteInt(skinFemaleUsing, GameplayVariables::skinFemaleUsing, value);
}
void UserConfig::SetTypeSkinReward(int value) {
    WriteInt(typeSkinReward, GameplayVariables::typeSkinReward, value);
}
void UserConfig::SetIdSkinReward(int value) {
    WriteInt(idSkinReward, GameplayVariables::idSkinReward, value);
}

int UserConfig::RetendDay() const {
    return PlayerPrefs::GetInt(GameplayVariables::retendDay, 0);
}
void UserConfig::SetRetendDay(int value) {
    PlayerPrefs::SetInt(GameplayVariables::retendDay, value);
}
int UserConfig::DayPlayed() const {
    return PlayerPrefs::GetInt(GameplayVariables::dayPlayed, 0);
}
void UserConfig::SetDayPlayed(int value) {
    PlayerPrefs::SetInt(GameplayVariables::dayPlayed, value);
}
bool UserConfig::RopeTutorialDone() const {
    // Any nonzero integer counts as done here, unlike ReadBool, which accepts 1 alone.
    return PlayerPrefs::GetInt(GameplayVariables::ropeTutorialDone, 0) != 0;
}
void UserConfig::SetRopeTutorialDone(bool value) {
    PlayerPrefs::SetInt(GameplayVariables::ropeTutorialDone, value ? 1 : 0);
}

// Returns the member itself, so UnLockSkin's push_back changes the profile and not a copy.
std::vector<int>& UserConfig::SkinList(eTypeCharacter type) {
    return type == eTypeCharacter::Male ? skinMaleOwner : skinFemaleOwner;
}
const std::vector<int>& UserConfig::SkinList(eTypeCharacter type) const {
    return type == eTypeCharacter::Male ? skinMaleOwner : skinFemaleOwner;
}

bool UserConfig::HasSkin(eTypeCharacter type, int id) const {
    return Contains(SkinList(type), id);
}

void UserConfig::UnLockSkin(eTypeCharacter type, int id) {
    SkinList(type).push_back(id);
    // The key is chosen by the same Male test as SkinList; the two must agree or one character's
    // skins would be stored under the other's key.
    PrefsIntList::Set(type == eTypeCharacter::Male ? kSkinMaleOwner : kSkinFemaleOwner,
                      SkinList(type));
}

bool UserConfig::CanRewardSkin() const {
    const ShopSkinCatalog* catalog = GameManager::Instance()->skinCatalog.get();
    if (!catalog) {
        Debug::LogError("UserConfig.CanRewardSkin: the game manager has no skin catalogue");
        return false;
    }
    return CanRewardSkin(*catalog);
}

bool UserConfig::CanRewardSkin(const ShopSkinCatalog& catalog) const {
    return HasUnownedSkin(catalog, eTypeCharacter::Male) ||
           HasUnownedSkin(catalog, eTypeCharacter::Female);
}

bool UserConfig::HasUnownedSkin(const ShopSkinCatalog& catalog, eTypeCharacter type) const {
    // Skin ids are positions in the catalogue list. With three skins and 0, 0 and 2 owned, index 1
    // is not found and the answer is true. An empty list gives false.
    int count = static_cast<int>(catalog.SkinsOf(type).size());
    for (int i = 0; i < count; ++i)
        if (!HasSkin(type, i)) return true;
    return false;
}

bool UserConfig::CanShowDailyBonus() {
    // A counter of 0 skips the date test. On a first start no date is recorded, DaysSinceLastOpen
    // gives 0, and the first bonus would otherwise be refused.
    if (dailyLogin != 0 && DaysSinceLastOpen() < 1) return false;
    // Raised before the bridge is told, so the bridge receives the new count.
    SetDailyLogin(dailyLogin + 1);
    if (TarvexBridge* bridge = TarvexBridge::instance.get())
        bridge->SetPropertyDayPlayed(std::to_string(dailyLogin));
    // Recorded at midnight, so tomorrow's test counts exactly one day.
    PlayerPrefs::SetString(GameplayVariables::lastTimeOpen,
                           LocalDateTime::Format(LocalDateTime::MidnightToday()));
    return true;
}

// A text that does not parse counts as a day or more ago, so a bonus is never lost to it.
int UserConfig::DaysSinceLastOpen() const {
    // Without a recorded text the current time stands in. It lies at or after today's midnight, so
    // the difference is zero or a negative part of a day and truncates to 0.
    std::string text = PlayerPrefs::GetString(GameplayVariables::lastTimeOpen,
                                              LocalDateTime::Format(LocalDateTime::Now()));
    std::optional<long long> last = LocalDateTime::Parse(text);
    if (!last) return 1;
    // A record from the midnight two days ago gives 2. A record later than today's midnight, as
    // after the clock is set back, gives 0 or less, and no bonus.
    return static_cast<int>((LocalDateTime::MidnightToday() - *last) /
                            LocalDateTime::kSecondsPerDay);
}

std::vector<int>* UserConfig::RoomList(int idRoom) {
    switch (idRoom) {
        case 0:
            return &decorRoomKiller;
        case 1:
            return &decorRoomMusician;
        case 2:
            return &decorRoomThriller;
        default:
            return nullptr;
    }
}
const std::vector<int>* UserConfig::RoomList(int idRoom) const {
    // Dropping const is sound here because the other overload only takes the address of a member,
    // and the result is const again.
    return const_cast<UserConfig*>(this)->RoomList(idRoom);
}

bool UserConfig::HasUnlockObjRoom(int idRoom, int idDecor) const {
    const std::vector<int>* list = RoomList(idRoom);
    return list && Contains(*list, idDecor);
}

void UserConfig::UnlockObjRoom(int idRoom, int idDecor) {
    std::vector<int>* list = RoomList(idRoom);
    // This check also protects the kRoomKeys lookup below, since null is returned for exactly the
    // room numbers that array does not cover.
    if (!list) return;
    // Repeated unlocks add repeated entries; HasUnlockObjRoom only asks whether one is present.
    list->push_back(idDecor);
    PrefsIntList::Set(kRoomKeys[idRoom], *list);
}

// Touches the fields alone: a value changed through the visitor is not written to PlayerPrefs. The
// values kept without a field, such as DayPlayed, do not appear.
void UserConfig::Visit(FieldVisitor& v) {
    v("curLevel", curLevel);
    v("curLevelRopeRescue", curLevelRopeRescue);
    v("bestLevel", bestLevel);
    v("bestLevelRopeRescue", bestLevelRopeRescue);
    v("coin", coin);
    v("rate", rate);
    v("music", music);
    v("sound", sound);
    v("vibrate", vibrate);
    v("hasAds", hasAds);
    v("dailyLogin", dailyLogin);
    v("totalSpend", totalSpend);
    v("totalEarn", totalEarn);
    v("amountPlay", amountPlay);
    v("skinMaleUsing", skinMaleUsing);
    v("skinFemaleUsing", skinFemaleUsing);
    v("typeSkinReward", typeSkinReward);
    v("idSkinReward", idSkinReward);
    v("skinMaleOwner", skinMaleOwner);
    v("skinFemaleOwner", skinFemaleOwner);
    v("decorRoomKiller", decorRoomKiller);
    v("decorRoomMusician", decorRoomMusician);
    v("decorRoomThriller", decorRoomThriller);
}
