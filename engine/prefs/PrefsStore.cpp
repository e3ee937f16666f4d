// PrefsStore: the out-of-line parts, so the interface's vtable lives in one object file.
#include "engine/prefs/PrefsStore.h"

PrefsStore::~PrefsStore() = default;

PrefKind PrefsStore::KindOf(const PrefValue& value) {
    // The variant's alternatives are declared in PrefKind order.
    return static_cast<PrefKind>(value.index() + 1);
}
