// MemoryPrefsStore: preferences that last only as long as the process. The default store, so
// that tests and tools never touch the player's saved data.
#pragma once

#include "engine/prefs/PrefsStore.h"

class MemoryPrefsStore : public PrefsStore {
public:
    std::optional<PrefValue> Get(const std::string& key) const override;
    bool Set(const std::string& key, const PrefValue& value) override;
    bool Delete(const std::string& key) override;
    void DeleteAll() override;
    PrefEntries Entries() const override;

private:
    PrefEntries entries_;
};
