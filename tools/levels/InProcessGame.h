// InProcessGame: the real game booted inside the level tool, as the executable boots it
// under the automation driver (headless, test ads that never fill, a throwaway data folder,
// seed 0), so that levels are played through the real input path without a child process
// and without waiting on a clock: frames run as fast as the machine allows. One per process.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

class DataDirectory;
class Driver;

class InProcessGame {
public:
    InProcessGame();
    ~InProcessGame();
    InProcessGame(const InProcessGame&) = delete;
    InProcessGame& operator=(const InProcessGame&) = delete;

    // Empty when the game is up at its ready game scene, else why it is not.
    const std::string& bootError() const { return bootError_; }
    // One driver command and its answer.
    nlohmann::json Ask(const nlohmann::json& command);
    // Runs `frames` frames of 1/60 s.
    void Step(int frames);

private:
    std::unique_ptr<DataDirectory> data_;
    std::unique_ptr<Driver> driver_;
    std::string bootError_;
};
