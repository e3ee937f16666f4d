// OrderPreference: tells whether some content has changed since it was last acknowledged.
// `order` describes the content as text (say, the ids of a shop's items in order); Renew
// stores that text under `key`, and hasNew compares the current text with the stored one.
#pragma once

#include <functional>
#include <string>

class OrderPreference {
public:
    OrderPreference(std::function<std::string()> order, std::string key);

    // True before the first Renew and whenever the current text differs from the stored one.
    bool hasNew() const;
    // Acknowledges the current text and flushes the store.
    void Renew();

private:
    // The text `order` gives now; an empty order function is an error and gives "".
    std::string CurrentText() const;

    std::function<std::string()> order_;
    std::string key_;
};
