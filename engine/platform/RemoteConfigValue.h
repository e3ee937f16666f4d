// RemoteConfigValue: one remote configuration value, kept as the text the service holds
// (numbers and booleans in their JSON form), read as the kind the game asks for. A value
// that does not convert reads as that kind's neutral value: 0, false, or an empty text, as
// an undefined key does (a default-constructed value).
#pragma once

#include <string>

class RemoteConfigValue {
public:
    RemoteConfigValue() = default;
    explicit RemoteConfigValue(std::string text) : text_(std::move(text)) {}

    // A whole or decimal number, truncated toward zero ("3.7" is 3); otherwise 0.
    long long AsInt64() const;
    // true for "true" and "1", false for anything else.
    bool AsBool() const;
    const std::string& AsString() const { return text_; }

private:
    std::string text_;
};
