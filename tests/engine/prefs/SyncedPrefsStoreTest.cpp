// The synced store: every kept change is followed by one sync, reads and refused changes by
// none, and the entries are the wrapped store's.
#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SyncedPrefsStore.h"

namespace {
TEST(SyncedPrefsStoreTest, SyncsAfterEveryKeptChangeOnly) {
    int syncs = 0;
    SyncedPrefsStore store(std::make_unique<MemoryPrefsStore>(), [&syncs] { ++syncs; });
    store.Set("curLevel", 2);
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(store.Get("curLevel"), PrefValue(2));
    store.Entries();
    EXPECT_EQ(syncs, 1);
    EXPECT_FALSE(store.Delete("absent"));
    EXPECT_EQ(syncs, 1);
    EXPECT_TRUE(store.Delete("curLevel"));
    store.DeleteAll();
    store.Save();
    EXPECT_EQ(syncs, 4);
    EXPECT_TRUE(store.Entries().empty());
}
}  // namespace
