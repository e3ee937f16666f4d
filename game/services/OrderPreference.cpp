// OrderPreference: the acknowledged text lives in the preference store as a string entry.
#include "game/services/OrderPreference.h"

#include <utility>

#include "engine/base/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

// The stored text acts as a snapshot: hasNew and Renew each call the order function afresh, so a
// change shows up without any notification.
OrderPreference::OrderPreference(std::function<std::string()> order, std::string key)
    : order_(std::move(order)), key_(std::move(key)) {}

bool OrderPreference::hasNew() const {
    const std::string current = CurrentText();
    // The HasKey test makes even an empty current text count as new until Renew has stored it.
    return !PlayerPrefs::HasKey(key_) || PlayerPrefs::GetString(key_) != current;
}

void OrderPreference::Renew() {
    PlayerPrefs::SetString(key_, CurrentText());
    PlayerPrefs::Save();
}

std::string OrderPreference::CurrentText() const {
    if (order_) return order_();
    Debug::LogError("OrderPreference '" + key_ + "' has no order function");
    return "";
}
