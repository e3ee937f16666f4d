// Lenient JSON filling of plain objects.
#include "engine/assets/JsonUtility.h"

#include <nlohmann/json.hpp>

#include "engine/assets/FieldJson.h"

// Runs an object's visitor against parsed JSON, or writes it out as JSON, with reference fields
// reported as errors on reading and written as null.
bool JsonUtility::Fill(const std::string& text, const std::function<void(FieldVisitor&)>& visit,
                       std::string* error) {
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // catches.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    FieldErrors errors;
    ReferenceReader noRefs = [&errors](const FieldSlot&, const std::string&,
                                       const std::string& path) {
        errors.Add(path, "references are not plain data");
    };
    FieldJson::ReadObject(visit, doc, FieldReadMode::Plain, noRefs, "", errors);
    // Only the first problem is handed back; a false result does not undo fields already filled.
    if (!errors.empty() && error) *error = errors.lines.front();
    return errors.empty();
}

std::string JsonUtility::Write(const std::function<void(FieldVisitor&)>& visit) {
    ReferenceWriter noRefs = [](Object*) { return nlohmann::json(nullptr); };
    return FieldJson::WriteObject(visit, true, noRefs).dump();
}
