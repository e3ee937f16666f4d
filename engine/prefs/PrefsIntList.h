// PrefsIntList: a list of integers kept under one preference key (levels cleared, stars per
// level). Saved games depend on its stored form, so it is exact: a text entry holding the
// padded standard Base64 of a type tag byte 1 followed by each integer as 4 bytes, two's
// complement, least significant byte first, in list order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class PrefsIntList {
public:
    // Writes the whole list through PlayerPrefs.
    static void Set(const std::string& key, const std::vector<int>& values);
    // Empty when the key is absent or its entry is not a readable list.
    static std::vector<int> Get(const std::string& key);

    static std::string Encode(const std::vector<int>& values);
    // Empty, with a debug log line naming `key`, when `text` is not a readable list.
    static std::vector<int> Decode(const std::string& text, std::string_view key = {});
};
