// StoreOpener: opens the store page of the game, at an address the game built itself for the
// platform it runs on (storeKind says which form, if any, applies). It keeps the addresses
// opened, for the driver and tests.
#pragma once

#include <string>
#include <vector>

enum class StoreKind { None, Android, Ios };

class StoreOpener {
public:
    virtual ~StoreOpener() = default;

    virtual StoreKind storeKind() const = 0;
    // False, opening nothing, for an address that is empty or has no scheme.
    virtual bool Open(const std::string& address) = 0;

    virtual const std::vector<std::string>& opened() const = 0;
};
