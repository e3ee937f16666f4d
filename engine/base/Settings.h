// Settings: the build settings asset (assets/Config/settings.json — keys, ids and
// switches with placeholder values) and the command-line knobs that override it.
// No key or id is a literal in code: callers ask for them here by name.
#pragma once

#include <map>
#include <string>

class Settings {
public:
    // Reads a flat JSON object of names to values; false (and an error) when unreadable.
    static bool Load(const std::string& file);
    static void Override(const std::string& key, const std::string& value);

    static bool Has(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static double GetNumber(const std::string& key, double fallback = 0.0);
    static bool GetBool(const std::string& key, bool fallback = false);

    static void Reset() { values_.clear(); }

private:
    static inline std::map<std::string, std::string> values_;
};
