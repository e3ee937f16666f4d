// Lenient JSON filling of plain objects.
#include "engine/assets/JsonUtility.h"

#include <nlohmann/json.hpp>

#include "engine/assets/FieldJson.h"
#include "engine/base/BoundedJson.h"

// Fills a plain object from JSON text, or writes one out, by passing its field visitor to
// FieldJson. Text that does not parse, or whose root is not an object, fails before any field is
// touched.
bool JsonUtility::Fill(const std::string& text, const std::function<void(FieldVisitor&)>& visit,
                       std::string* error) {
    std::string parseError;
    std::optional<nlohmann::json> doc = BoundedJson::Parse(text, "JSON text", parseError);
    if (!doc || !doc->is_object()) {
        if (error) *error = doc ? "not a JSON object" : parseError;
        return false;
    }
    FieldErrors errors;
    ReferenceReader noRefs = [&errors](const FieldSlot&, const std::string&,
                                       const std::string& path) {
        errors.Add(path, "references are not plain data");
    };
    FieldJson::ReadObject(visit, *doc, FieldReadMode::Plain, noRefs, "", errors);
    // Only the first problem is passed on. Fields read without a problem keep their new values, so
    // a false result can leave the object partly filled.
    if (!errors.empty() && error) *error = errors.lines.front();
    return errors.empty();
}

std::string JsonUtility::Write(const std::function<void(FieldVisitor&)>& visit) {
    ReferenceWriter noRefs = [](Object*) { return nlohmann::json(nullptr); };
    return FieldJson::WriteObject(visit, true, noRefs).dump();
}
