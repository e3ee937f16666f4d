// MemoryPrefsStore: a map from key to value.
#include "engine/prefs/MemoryPrefsStore.h"

std::optional<PrefValue> MemoryPrefsStore::Get(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

// A value of another kind is replaced too, and the result is true because a map insert has no
// write failure to report.
bool MemoryPrefsStore::Set(const std::string& key, const PrefValue& value) {
    entries_.insert_or_assign(key, value);
    return true;
}

bool MemoryPrefsStore::Delete(const std::string& key) {
    return entries_.erase(key) > 0;
}

void MemoryPrefsStore::DeleteAll() {
    entries_.clear();
}

// Returns a copy, so later writes do not change a list already taken.
PrefEntries MemoryPrefsStore::Entries() const {
    return entries_;
}
