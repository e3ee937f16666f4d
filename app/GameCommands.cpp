// The game's driver commands, with the frames each one runs.
#include "app/GameCommands.h"

#include "app/Driver.h"
#include "app/DriverArgs.h"
#include "game/core/GameDriverCommands.h"
#include "game/services/ServiceDriverCommands.h"

namespace {
using Json = nlohmann::json;

// Runs `frames` after a successful answer and stamps the clock on it.
Json WithFrames(Json answer, int frames) {
    // A refused command runs no frame, and its answer goes back unchanged; an answer without an
    // "ok" field counts as refused.
    if (!answer.value("ok", false)) return answer;
    Json stamp = Driver::RunFrames(frames);
    // The stamp is taken after the frames have run, so it replaces whatever clock values the
    // answer held before them.
    answer["frame"] = stamp["frame"];
    answer["time"] = stamp["time"];
    return answer;
}
}  // namespace

// Fills the driver's command table through static calls, so no Driver object is needed yet. The
// load and ad commands go through WithFrames with one frame, so their effect has had a frame to
// run before the caller sees the answer; the others return the game's answer directly.
void GameCommands::Register() {
    Driver::SetReadyProbe(GameDriverCommands::Ready);
    Driver::AddCommand("state", [](const Json&) { return GameDriverCommands::State(); });
    Driver::AddCommand("load", [](const Json& a) {
        DriverArgs args(a);
        std::string mode = args.String("mode");
        // The match is exact and case-sensitive, and comes before "level" is read, so a bad mode
        // is the error reported when both are wrong.
        if (mode != "DrawPee" && mode != "RopeRescue")
            throw DriverError("argument 'mode' must be DrawPee or RopeRescue");
        return WithFrames(GameDriverCommands::Load(mode, args.Int("level")), 1);
    });
    Driver::AddCommand("analytics", [](const Json&) { return ServiceDriverCommands::Analytics(); });
    Driver::AddCommand("sounds", [](const Json&) { return ServiceDriverCommands::Sounds(); });
    Driver::AddCommand("vibrations",
                       [](const Json&) { return ServiceDriverCommands::Vibrations(); });
    Driver::AddCommand("ads", [](const Json&) { return ServiceDriverCommands::Ads(); });
    Driver::AddCommand("ad", [](const Json& a) {
        std::string action = DriverArgs(a).String("action");
        if (action != "close" && action != "reward")
            throw DriverError("argument 'action' must be close or reward");
        return WithFrames(ServiceDriverCommands::Ad(action), 1);
    });
    Driver::AddCommand("platform", [](const Json&) { return ServiceDriverCommands::Platform(); });
}
