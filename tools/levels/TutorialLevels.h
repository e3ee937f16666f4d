// TutorialLevels: the levels that teach a mode and may be won by a straight stroke or drag,
// read from the content (Config/tutorialLevels.json: {"DrawPee": [1, ...], "RopeRescue":
// [...]}), so that the list changes with the levels and not with the tool.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "game/core/Mode.h"

class TutorialLevels {
public:
    static constexpr const char* kResourcePath = "Config/tutorialLevels";

    // The list from the asset root; nullopt with `error` naming the file and the fault.
    static std::optional<TutorialLevels> Load(std::string& error);
    // From a document's text (`source` names it in errors).
    static std::optional<TutorialLevels> Parse(const std::string& text, const std::string& source,
                                               std::string& error);

    bool Contains(Mode mode, int level) const;

private:
    std::set<int> draw_, rope_;
};
