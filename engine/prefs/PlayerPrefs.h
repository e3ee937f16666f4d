// PlayerPrefs: what the game calls to remember things between runs (best level, volume,
// player name). Static so any code can reach it; the store behind it is swappable, and until
// start-up picks one it is in memory, so tests never touch the player's saved data.
#pragma once

#include <memory>
#include <string>

#include "engine/prefs/PrefsStore.h"

class PlayerPrefs {
public:
    // Takes over `store`; nullptr goes back to a fresh in-memory store.
    static void Use(std::unique_ptr<PrefsStore> store);
    static PrefsStore& store();

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    // A key that is absent, or holds another kind, gives `defaultValue`.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static bool HasKey(const std::string& key);
    // Whether the key existed.
    static bool DeleteKey(const std::string& key);
    static void DeleteAll();
    // Every write is already kept; calling this is always safe.
    static void Save();
    static PrefEntries Entries();
    // Why the latest write or delete failed (the store has logged it too); empty when it worked.
    static std::string LastWriteError();

private:
    static std::unique_ptr<PrefsStore>& Slot();
};
