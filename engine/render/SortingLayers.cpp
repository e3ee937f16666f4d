// SortingLayers: loads the layer list once; a broken file falls back to "Default" alone so
// rendering still works.
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/AssetPaths.h"
#include "engine/base/BoundedJson.h"
#include "engine/base/Debug.h"

namespace {
// Keeps one shared list of layer names in which a name's position is its id. The lookups go
// through EnsureLoaded, which reads the config file once and passes its text to LoadJson. That
// either swaps in the whole parsed list or installs the fallback, so names_ is not left half
// filled. Reset clears the flag, which makes the next lookup read the file again.
constexpr const char* kLayersPath = "Config/sortingLayers";
}

int SortingLayers::IdOf(const std::string& name) {
    EnsureLoaded();
    auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

std::string SortingLayers::NameOf(int id) {
    EnsureLoaded();
    return id >= 0 && id < static_cast<int>(names_.size()) ? names_[id] : std::string();
}

const std::vector<std::string>& SortingLayers::names() {
    EnsureLoaded();
    return names_;
}

bool SortingLayers::LoadJson(const std::string& text, const std::string& source) {
    // Set before parsing, so a bad document is not read and logged again on each lookup.
    loaded_ = true;
    std::string error;  // a document that does not parse gets the same message as a wrong one
    nlohmann::json root = BoundedJson::Parse(text, source, error).value_or(nlohmann::json());
    std::vector<std::string> names;
    bool valid = root.is_object() && root.contains("layers") && root["layers"].is_array();
    for (const auto& layer : valid ? root["layers"] : nlohmann::json::array()) {
        // A repeated name is refused because IdOf finds the first match, which would leave the
        // second id unreachable by name.
        if (!layer.is_string() || std::count(names.begin(), names.end(), layer) > 0) {
            valid = false;
            break;
        }
        names.push_back(layer.get<std::string>());
    }
    // Checked on the local list, so names_ is untouched until the document has passed.
    if (!valid || std::count(names.begin(), names.end(), "Default") == 0) {
        Debug::LogError(source +
                        ": sorting layers must be {\"layers\": [unique names, including "
                        "\"Default\"]}");
        UseFallback();
        return false;
    }
    names_ = std::move(names);
    return true;
}

void SortingLayers::Reset() {
    loaded_ = false;
    names_.clear();
}

void SortingLayers::EnsureLoaded() {
    if (loaded_) return;
    auto file = AssetPaths::FindFile(kLayersPath, {".json"});
    auto text = file ? AssetPaths::ReadFile(*file) : std::nullopt;
    if (!text) {
        loaded_ = true;
        Debug::LogError(std::string("SortingLayers: cannot read ") + kLayersPath + ".json");
        UseFallback();
        return;
    }
    LoadJson(*text, *file);
}

void SortingLayers::UseFallback() {
    names_ = {"Default"};
}
