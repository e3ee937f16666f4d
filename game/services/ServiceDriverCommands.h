// ServiceDriverCommands: the game's answers to the automation driver's `analytics`, `sounds`,
// `vibrations`, `ads`, `ad` and `platform` commands — what the device services and the sound
// manager did so far. app/ wires them into the driver, which adds the frames a command runs
// (`ad` runs one after acting). Answers are {"ok": true, ...} or {"ok": false, "error"}.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

class ServiceDriverCommands {
public:
    // `events` in order, each {"name", "params": [[name, kind, value], ...]}; `properties`.
    static nlohmann::json Analytics();
    // `played`: each effect, medium-channel sound and music track started, {"name",
    // "channel", "time"}, channel "effects", "medium" or "music".
    static nlohmann::json Sounds();
    // `started`: the duration in milliseconds of every vibration started.
    static nlohmann::json Vibrations();
    // `showing` (null or {"format", "placement"}), `banner`, `shown` ({"format", "placement",
    // "time"} each).
    static nlohmann::json Ads();
    // Acts on the full-screen test ad: "reward" (rewarded ads only) or "close".
    static nlohmann::json Ad(const std::string& action);
    // `notifications`, `reviews`, `opened` and `attribution` (event values by event name).
    static nlohmann::json Platform();
};
