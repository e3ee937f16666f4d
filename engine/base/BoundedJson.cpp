// Depth-limited parsing through the parser's callback: it sees each object and array open
// with the number of containers around it, before anything inside is built.
#include "engine/base/BoundedJson.h"

namespace {
struct TooDeep {};
}  // namespace

std::optional<nlohmann::json> BoundedJson::Parse(std::string_view text, std::string_view sourceName,
                                                 std::string& error) {
    using Event = nlohmann::json::parse_event_t;
    auto limitDepth = [](int enclosing, Event event, nlohmann::json&) {
        if ((event == Event::object_start || event == Event::array_start) && enclosing >= kMaxDepth)
            throw TooDeep{};
        return true;
    };
    try {
        return nlohmann::json::parse(text, limitDepth);
    } catch (const TooDeep&) {
        error = std::string(sourceName) + ": nesting deeper than " + std::to_string(kMaxDepth);
    } catch (const nlohmann::json::exception& e) {
        error = std::string(sourceName) + ": not valid JSON: " + e.what();
    }
    return std::nullopt;
}
