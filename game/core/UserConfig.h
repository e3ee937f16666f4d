// UserConfig: the player's persistent state — levels of both modes, coins, the sound,
// vibration and advertisement switches, owned and equipped skins, the skin-reward cycle,
// room decorations and a few counters. One process-wide object, filled once by Init during
// start-up and written through to the preference store at every change (no save step).
// Scalar keys are the GameplayVariables texts; integer lists use the PrefsIntList form.
#pragma once

#include <memory>
#include <vector>

#include "engine/reflect/FieldVisitor.h"
#include "game/core/eTypeCharacter.h"
#include "game/services/ServiceProfile.h"

class ShopSkinCatalog;

class UserConfig : public ServiceProfile {
public:
    // The one profile; before Init it reads zeros, false and empty lists.
    static UserConfig& Instance();
    // Forgets the profile in memory, as a new process would (tests).
    static void Reset();

    // Loads the profile; once per process (a second call would append the lists again).
    void Init();

    int CurLevel() const override { return curLevel; }
    // Raises BestLevel when the new level is higher; the current level itself is not stored.
    void SetCurLevel(int value);
    int CurLevelRopeRescue() const { return curLevelRopeRescue; }
    void SetCurLevelRopeRescue(int value);
    int BestLevel() const override { return bestLevel; }
    void SetBestLevel(int value);
    int BestLevelRopeRescue() const { return bestLevelRopeRescue; }
    void SetBestLevelRopeRescue(int value);
    int Coin() const { return coin; }
    void SetCoin(int value);
    bool Rate() const { return rate; }
    void SetRate(bool value);
    bool Music() const override { return music; }
    void SetMusic(bool value);
    bool Sound() const override { return sound; }
    void SetSound(bool value);
    bool Vibrate() const override { return vibrate; }
    void SetVibrate(bool value);
    bool HasAds() const override { return hasAds; }
    void SetHasAds(bool value);
    int DailyLogin() const { return dailyLogin; }
    void SetDailyLogin(int value);
    // Kept by the coin display for this run only: Init does not load them.
    int TotalSpend() const { return totalSpend; }
    void SetTotalSpend(int value);
    int TotalEarn() const { return totalEarn; }
    void SetTotalEarn(int value);
    int AmountPlay() const { return amountPlay; }
    void SetAmountPlay(int value);
    int SkinMaleUsing() const { return skinMaleUsing; }
    void SetSkinMaleUsing(int value);
    int SkinFemaleUsing() const { return skinFemaleUsing; }
    void SetSkinFemaleUsing(int value);
    int TypeSkinReward() const { return typeSkinReward; }
    void SetTypeSkinReward(int value);
    int IdSkinReward() const { return idSkinReward; }
    void SetIdSkinReward(int value);
    // No field: these read and write the store directly.
    int RetendDay() const;
    void SetRetendDay(int value);
    int DayPlayed() const;
    void SetDayPlayed(int value);
    // Whether the player has dragged a rope once, after which rope level 1 shows no hand.
    bool RopeTutorialDone() const;
    void SetRopeTutorialDone(bool value);

    // Any type other than Male uses the female list. Lists may repeat an index: use as sets.
    bool HasSkin(eTypeCharacter eTypeCharacter, int id) const;
    // Appends without checking for an existing entry, then writes the whole list.
    void UnLockSkin(eTypeCharacter eTypeCharacter, int id);
    // Whether the game manager's catalogue holds a skin the player does not own.
    bool CanRewardSkin() const;
    bool CanRewardSkin(const ShopSkinCatalog& catalog) const;
    // Advances the daily-bonus counter at most once per calendar day; true when it did.
    bool CanShowDailyBonus();
    // Rooms 0, 1 and 2 only; any other room is ignored.
    bool HasUnlockObjRoom(int idRoom, int idDecor) const;
    void UnlockObjRoom(int idRoom, int idDecor);

    // Every field by its own name, for the automation driver.
    void Visit(FieldVisitor& v);

    std::vector<int> skinMaleOwner;
    std::vector<int> skinFemaleOwner;
    std::vector<int> decorRoomKiller;
    std::vector<int> decorRoomMusician;
    std::vector<int> decorRoomThriller;

private:
    static std::unique_ptr<UserConfig>& _instance();

    void UnlockFirstSkins();
    void LoadScalars();
    void LoadLists();
    std::vector<int>& SkinList(eTypeCharacter eTypeCharacter);
    const std::vector<int>& SkinList(eTypeCharacter eTypeCharacter) const;
    // The decoration list of a room, or null for a room that does not exist.
    std::vector<int>* RoomList(int idRoom);
    const std::vector<int>* RoomList(int idRoom) const;
    bool HasUnownedSkin(const ShopSkinCatalog& catalog, eTypeCharacter eTypeCharacter) const;
    // Whole days from the last recorded opening to today's midnight.
    int DaysSinceLastOpen() const;

    int curLevel = 0;
    int curLevelRopeRescue = 0;
    int bestLevel = 0;
    int bestLevelRopeRescue = 0;
    int coin = 0;
    bool rate = false;
    bool music = false;
    bool sound = false;
    bool vibrate = false;
    bool hasAds = false;
    int dailyLogin = 0;
    int totalSpend = 0;
    int totalEarn = 0;
    int amountPlay = 0;
    int skinMaleUsing = 0;
    int skinFemaleUsing = 0;
    int typeSkinReward = 0;
    int idSkinReward = 0;
};
