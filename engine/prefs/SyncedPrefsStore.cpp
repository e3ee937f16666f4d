// SyncedPrefsStore: forwarding, then the sync.
#include "engine/prefs/SyncedPrefsStore.h"

bool SyncedPrefsStore::Set(const std::string& key, const PrefValue& value) {
    const bool written = store_->Set(key, value);
    // A failed write left nothing new to mirror, so the sync is skipped.
    if (written) afterWrite_();
    return written;
}

bool SyncedPrefsStore::Delete(const std::string& key) {
    const bool existed = store_->Delete(key);
    if (existed) afterWrite_();
    return existed;
}

void SyncedPrefsStore::DeleteAll() {
    store_->DeleteAll();
    // The inner call returns no result, so the sync runs whether or not anything was deleted.
    afterWrite_();
}

void SyncedPrefsStore::Save() {
    store_->Save();
    afterWrite_();
}
