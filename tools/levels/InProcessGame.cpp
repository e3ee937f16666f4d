// InProcessGame: boot, driver commands and teardown.
#include "tools/levels/InProcessGame.h"

#include "app/CommandLine.h"
#include "app/DataDirectory.h"
#include "app/Driver.h"
#include "app/GameBoot.h"
#include "app/GameCommands.h"

// Each boot step needs the one before it. A failure up to the scene load leaves driver_ null,
// which makes Ask answer with an error; a failed "ready" keeps the driver and only sets
// bootError_.
InProcessGame::InProcessGame() {
    auto cl = CommandLine::Parse({"--headless", "--drive", "--ad-fill", "0"}, bootError_);
    auto data = cl ? DataDirectory::Prepare(std::nullopt, true, bootError_) : std::nullopt;
    if (!cl || !data) return;
    data_ = std::make_unique<DataDirectory>(std::move(*data));
    GameBoot::ConfigureEngine(*cl, *data_);
    if (!GameBoot::OpenFirstScene()) {
        bootError_ = "the game's scenes cannot be loaded";
        return;
    }
    GameCommands::Register();
    driver_ = std::make_unique<Driver>();
    nlohmann::json ready = Ask({{"cmd", "ready"}});
    if (!ready.value("ok", false)) bootError_ = ready.value("error", "the game is not ready");
}

InProcessGame::~InProcessGame() {
    driver_.reset();
    // data_ is set just before the engine is configured, so it tells whether there is anything to
    // shut down, even when the scenes failed to load. The folder object itself outlives Shutdown,
    // since members are destroyed after this body.
    if (data_) GameBoot::Shutdown();
}

nlohmann::json InProcessGame::Ask(const nlohmann::json& command) {
    if (!driver_) return {{"ok", false}, {"error", "the game did not boot"}};
    return driver_->Handle(command);
}

void InProcessGame::Step(int frames) {
    Driver::RunFrames(frames);
}
