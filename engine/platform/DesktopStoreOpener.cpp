// The desktop store opener: a record of addresses, never a launched program.
#include "engine/platform/DesktopStoreOpener.h"

#include "engine/base/Debug.h"
#include "engine/base/Settings.h"

// Reads the store kind from the settings at each call, so a changed setting takes effect at once,
// and records plausible addresses instead of opening them.
StoreKind DesktopStoreOpener::storeKind() const {
    const std::string store = Settings::GetString("platform.store");
    if (store == "android") return StoreKind::Android;
    if (store == "ios") return StoreKind::Ios;
    return StoreKind::None;
}

bool DesktopStoreOpener::Open(const std::string& address) {
    if (address.find("://") == std::string::npos || address.find("://") == 0) {
        Debug::LogError("StoreOpener: '" + address + "' is not a store address");
        return false;
    }
    opened_.push_back(address);
    Debug::Log("StoreOpener: " + address + " (recorded; the desktop has no store to open)");
    return true;
}
