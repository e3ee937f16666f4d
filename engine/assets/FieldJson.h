// FieldJson: one field slot to and from JSON — the single place where field values meet
// the asset format. Vectors are arrays of numbers, colours [r, g, b, a] or "#RRGGBB[AA]",
// rotations a z angle in degrees, [x, y, z] Euler degrees or [x, y, z, w], enums by name
// (or index), references as text that a ReferenceResolver understands, lists as arrays and
// structs as objects. NaN and infinities are written as "NaN", "Infinity", "-Infinity".
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/reflect/FieldVisitor.h"

// Collected load problems, each "<json path>: <what is wrong>".
struct FieldErrors {
    std::vector<std::string> lines;
    void Add(const std::string& path, const std::string& what) {
        lines.push_back(path + ": " + what);
    }
    bool empty() const { return lines.empty(); }
};

// How reference fields are read: either at once, or recorded to be resolved later (when
// the whole prefab tree exists).
using ReferenceReader =
    std::function<void(const FieldSlot& slot, const std::string& text, const std::string& path)>;
// How a reference is written: the text naming the target, or null.
using ReferenceWriter = std::function<nlohmann::json(Object* target)>;

// How strictly a JSON object is read into fields: assets name only known settings;
// plain data (the remote level table) may carry state and extra members, which are ignored.
enum class FieldReadMode { Asset, Plain };

namespace FieldJson {
// Reads `value` into `slot`; problems go to `errors` under `path`.
void Read(const FieldSlot& slot, const nlohmann::json& value, FieldReadMode mode,
          const ReferenceReader& refs, const std::string& path, FieldErrors& errors);
nlohmann::json Write(const FieldSlot& slot, const ReferenceWriter& refs);
// Reads a JSON object into the fields `visit` declares. In Asset mode unknown keys and state
// fields are errors; in Plain mode unknown keys are ignored at every depth.
void ReadObject(const std::function<void(FieldVisitor&)>& visit, const nlohmann::json& object,
                FieldReadMode mode, const ReferenceReader& refs, const std::string& path,
                FieldErrors& errors);
nlohmann::json WriteObject(const std::function<void(FieldVisitor&)>& visit, bool includeState,
                           const ReferenceWriter& refs);
// The slot of one named field, if `visit` declares it.
std::optional<FieldSlot> FindField(const std::function<void(FieldVisitor&)>& visit,
                                   const std::string& name);
// Copies every field value from one object to another of the same type; references pass
// through `mapRef` (clones re-point references into the copied tree).
void CopyFields(const std::function<void(FieldVisitor&)>& visitFrom,
                const std::function<void(FieldVisitor&)>& visitTo,
                const std::function<Object*(Object*)>& mapRef);
}  // namespace FieldJson
