// DesktopStoreOpener: the store opener on the desktop, which has no store: it records (and
// logs) the address the game asks for and opens nothing — no browser, no shell command.
// Which store form the game builds is the setting `platform.store` ("android", "ios", or
// none by default).
#pragma once

#include "engine/platform/StoreOpener.h"

class DesktopStoreOpener : public StoreOpener {
public:
    StoreKind storeKind() const override;
    bool Open(const std::string& address) override;

    const std::vector<std::string>& opened() const override { return opened_; }

private:
    std::vector<std::string> opened_;
};
