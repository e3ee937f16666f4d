// BoundedJson: the one way JSON that comes from outside the executable is parsed — assets,
// settings, remote configuration, driver and replay lines, stored preference texts. The
// parser itself does not recurse, but copying, comparing and writing a document do, so a
// document nested deeper than kMaxDepth is refused while it is read and no deeper tree is
// ever built.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

class BoundedJson {
public:
    static constexpr int kMaxDepth = 64;

    // The document, or nothing with `error` saying why, starting with `sourceName`:
    // "<source>: nesting deeper than 64" or "<source>: not valid JSON: <parser's reason>".
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string_view sourceName,
                                               std::string& error);
};
