// PlayerPrefs: forwards to the current store and applies the wrong-kind default.
#include "engine/prefs/PlayerPrefs.h"

#include "engine/prefs/MemoryPrefsStore.h"

namespace {
// The kind must match exactly, with no conversion between numbers: an int 3 read through GetFloat
// with default 0.5 gives 0.5, not 3.0. T must be one of the kinds PrefValue can hold, or get_if
// does not compile.
template <typename T>
T Read(const std::string& key, T defaultValue) {
    std::optional<PrefValue> value = PlayerPrefs::store().Get(key);
    if (!value) return defaultValue;
    const T* typed = std::get_if<T>(&*value);
    return typed ? *typed : defaultValue;
}
}  // namespace

std::unique_ptr<PrefsStore>& PlayerPrefs::Slot() {
    // Built on first use, so no static initialisation order can see it empty.
    static std::unique_ptr<PrefsStore> slot = std::make_unique<MemoryPrefsStore>();
    return slot;
}

// Replaces the store for every later call. The previous store is destroyed here, so a reference
// obtained earlier from store() must not be used afterwards. Nothing is copied across, and null
// installs a fresh, empty memory store, which keeps store() safe to dereference.
void PlayerPrefs::Use(std::unique_ptr<PrefsStore> store) {
    Slot() = store ? std::move(store) : std::make_unique<MemoryPrefsStore>();
}

PrefsStore& PlayerPrefs::store() {
    return *Slot();
}

// The argument's type picks the kind held in the PrefValue, and the getter of that same kind is
// needed to read it back.
void PlayerPrefs::SetInt(const std::string& key, int value) {
    store().Set(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    store().Set(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    store().Set(key, value);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Read(key, defaultValue);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Read(key, defaultValue);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Read(key, defaultValue);
}

// True whatever kind is stored, so a getter of another kind can still return its default for this
// key.
bool PlayerPrefs::HasKey(const std::string& key) {
    return store().Get(key).has_value();
}

bool PlayerPrefs::DeleteKey(const std::string& key) {
    return store().Delete(key);
}

void PlayerPrefs::DeleteAll() {
    store().DeleteAll();
}

void PlayerPrefs::Save() {
    store().Save();
}

PrefEntries PlayerPrefs::Entries() {
    return store().Entries();
}

std::string PlayerPrefs::LastWriteError() {
    return store().lastWriteError();
}
