// SyncedPrefsStore: a preference store that calls `afterWrite` after every change it keeps.
// In the browser the SQLite file lives in memory mirrored to IndexedDB, and the mirror is
// only as fresh as the last sync: syncing after each write keeps a win that is followed by
// closing the tab.
#pragma once

#include <functional>
#include <memory>

#include "engine/prefs/PrefsStore.h"

class SyncedPrefsStore final : public PrefsStore {
public:
    SyncedPrefsStore(std::unique_ptr<PrefsStore> store, std::function<void()> afterWrite)
        : store_(std::move(store)), afterWrite_(std::move(afterWrite)) {}

    std::optional<PrefValue> Get(const std::string& key) const override { return store_->Get(key); }
    bool Set(const std::string& key, const PrefValue& value) override;
    bool Delete(const std::string& key) override;
    void DeleteAll() override;
    PrefEntries Entries() const override { return store_->Entries(); }
    void Save() override;
    std::string movedAsideFile() const override { return store_->movedAsideFile(); }

private:
    std::unique_ptr<PrefsStore> store_;
    std::function<void()> afterWrite_;
};
