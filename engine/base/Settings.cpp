// Parsing the settings asset; every value is kept as text and converted on request.
#include "engine/base/Settings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/BoundedJson.h"
#include "engine/base/Debug.h"

// Keeps settings in one static map of names to text and converts an entry when it is asked for.
// Load and Override write to the same map and the last write to a key wins, so overrides must
// follow Load. A Load that fails leaves the map as it was.
bool Settings::Load(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        Debug::LogError("settings file '" + file + "' cannot be read");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<nlohmann::json> doc =
        BoundedJson::Parse(text.str(), "settings file '" + file + "'", error);
    if (!doc || !doc->is_object()) {
        Debug::LogError(doc ? "settings file '" + file + "' is not a JSON object" : error);
        return false;
    }
    // Strings lose their quotes, other values become JSON text: 60 is kept as "60".
    for (auto& [key, value] : doc->items())
        values_[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return true;
}

void Settings::Override(const std::string& key, const std::string& value) {
    values_[key] = value;
}

bool Settings::Has(const std::string& key) {
    return values_.count(key) > 0;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

double Settings::GetNumber(const std::string& key, double fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    // strtod stops at the first character it cannot use: "12abc" gives 12, "abc" the fallback.
    return end == it->second.c_str() ? fallback : v;
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // The fallback serves absent keys only; a present "yes" reads as false.
    return it->second == "true" || it->second == "1";
}
