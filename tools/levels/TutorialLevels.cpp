// TutorialLevels: reading and checking the list.
#include "tools/levels/TutorialLevels.h"

#include <nlohmann/json.hpp>

#include "engine/base/AssetPaths.h"
#include "engine/base/BoundedJson.h"

using json = nlohmann::json;

// A file that is not found and one that cannot be read end in the same message, since both leave
// `text` empty.
std::optional<TutorialLevels> TutorialLevels::Load(std::string& error) {
    auto file = AssetPaths::FindFile(kResourcePath, {".json"});
    auto text = file ? AssetPaths::ReadFile(*file) : std::nullopt;
    if (!text) {
        error = std::string(kResourcePath) + ": cannot be read";
        return std::nullopt;
    }
    return Parse(*text, kResourcePath, error);
}

std::optional<TutorialLevels> TutorialLevels::Parse(const std::string& text,
                                                    const std::string& source, std::string& error) {
    // A failed parse becomes a null value, which is not an object, so both faults meet in the
    // check below. A message already set by the parser is kept.
    const json document = BoundedJson::Parse(text, source, error).value_or(json());
    if (!document.is_object()) {
        if (error.empty()) error = source + ": not a JSON object";
        return std::nullopt;
    }
    TutorialLevels list;
    for (Mode mode : {Mode::DrawPee, Mode::RopeRescue}) {
        const char* key = EnumNames<Mode>::names[static_cast<int>(mode)];
        std::set<int>& levels = mode == Mode::DrawPee ? list.draw_ : list.rope_;
        // A missing key counts as an empty list, so that mode simply has no tutorial levels.
        const json levelNumbers = document.value(key, json::array());
        if (!levelNumbers.is_array()) {
            error = source + ": \"" + key + "\" is not a list of level numbers";
            return std::nullopt;
        }
        for (const json& n : levelNumbers) {
            // The type is tested before the value is read, because get<int> throws on a string. 0,
            // 2.5 and "3" are all refused.
            if (!n.is_number_integer() || n.get<int>() < 1) {
                error = source + ": \"" + key + "\" holds " + n.dump() + ", not a level number";
                return std::nullopt;
            }
            // The set makes order and duplicates in the file irrelevant.
            levels.insert(n.get<int>());
        }
    }
    return list;
}

bool TutorialLevels::Contains(Mode mode, int level) const {
    return (mode == Mode::DrawPee ? draw_ : rope_).count(level) > 0;
}
