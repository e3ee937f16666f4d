// Layer masks and the layer table asset.
#include "engine/physics/LayerMask.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/base/AssetPaths.h"
#include "engine/base/BoundedJson.h"
#include "engine/base/Debug.h"
#include "engine/reflect/FieldVisitor.h"

namespace {
// Translates between layer names, indices and bit masks. The first lookup that needs a name loads
// the table: it starts from the built-in names, and each JSON entry that passes AddEntry's checks
// replaces one slot. A file that cannot be read or has the wrong form is logged and leaves the
// built-in names in place. Contains works on the bits alone and never loads the table.
constexpr const char* kTablePath = "Config/layers";

using LayerNames = std::array<std::string, LayerMask::kLayerCount>;

// The engine's own layers, kept when the table cannot be read.
LayerNames BuiltInNames() {
    LayerNames names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

bool ParseIndex(const std::string& key, int& index) {
    // Two digits at most, so std::stoi cannot overflow or throw: "31" is accepted, "32" fails the
    // range test below and "-1" fails on its sign.
    if (key.empty() || key.size() > 2 || key.find_first_not_of("0123456789") != std::string::npos)
        return false;
    index = std::stoi(key);
    return index < LayerMask::kLayerCount;
}

void AddEntry(LayerNames& names, const std::string& key, const nlohmann::json& value,
              const std::string& file) {
    int index = 0;
    if (!ParseIndex(key, index)) {
        Debug::LogError(file + ": layer index '" + key + "' is not a number from 0 to 31");
        return;
    }
    if (!value.is_string() || value.get<std::string>().empty()) {
        Debug::LogError(file + ": layer " + key + " needs a non-empty name");
        return;
    }
    std::string name = value.get<std::string>();
    // Checks against the names held at this moment, built-in ones included: "Water" is refused for
    // layer 8 while layer 4 still has it. Skipping the entry's own index lets a layer restate its
    // name.
    for (int other = 0; other < LayerMask::kLayerCount; ++other)
        if (other != index && names[other] == name) {
            Debug::LogError(file + ": layer name '" + name + "' is used twice");
            return;
        }
    names[index] = name;
}

LayerNames LoadNames() {
    LayerNames names = BuiltInNames();
    auto file = AssetPaths::FindFile(kTablePath, {".json"});
    auto text = file ? AssetPaths::ReadFile(*file) : std::nullopt;
    if (!text) {
        Debug::LogError(std::string("layer table ") + kTablePath + ".json cannot be read");
        return names;
    }
    std::string error;  // a document that does not parse gets the same message as a wrong one
    auto json = BoundedJson::Parse(*text, *file, error).value_or(nlohmann::json());
    if (!json.is_object() || !json.contains("layers") || !json["layers"].is_object()) {
        Debug::LogError(*file + ": expected an object {\"layers\": {index: name}}");
        return names;
    }
    for (auto& [key, value] : json["layers"].items())
        AddEntry(names, key, value, *file);
    return names;
}

const LayerNames& Names() {
    // Initialised once, on first use, so a bad table is logged once and not at every lookup.
    static const LayerNames names = LoadNames();
    return names;
}
}  // namespace

bool LayerMask::Contains(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return false;
    // Mask 5 holds layers 0 and 2: shifted by 2 it leaves 1, which is true; shifted by 1 it leaves
    // 2, whose lowest bit is 0.
    return (static_cast<unsigned>(value_) >> layer) & 1u;
}

void LayerMask::Visit(FieldVisitor& visitor) {
    visitor("value", value_);
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    // Unsigned, so that layer 31 can set the top bit; as an int such a mask is negative.
    unsigned bits = 0;
    for (const std::string& name : names) {
        int layer = NameToLayer(name);
        if (layer < 0)
            Debug::LogError("LayerMask.GetMask: no layer is named '" + name + "'");
        else
            bits |= 1u << layer;
    }
    return static_cast<int>(bits);
}

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const LayerNames& names = Names();
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (names[layer] == name) return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return "";
    return Names()[layer];
}
