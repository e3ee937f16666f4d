// The analytics log: JSON lines in the data directory, and the same records in memory.
#include "engine/platform/JsonLinesAnalytics.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/Application.h"
#include "engine/base/Debug.h"
#include "engine/base/Time.h"
#include "engine/scene/MainThreadQueue.h"

namespace {
using nlohmann::json;

// JSON has no NaN or infinities; write them as the driver does.
json NumberOrText(double value) {
    // Left as numbers, these values would be dumped as null and could not be told apart.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

json ParamJson(const AnalyticsParameter& param) {
    // Only doubles can hold non-finite values, so text and integers convert directly. The type
    // test is made at compile time, separately for each alternative.
    json value = std::visit(
        [](const auto& v) -> json {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, double>)
                return NumberOrText(v);
            else
                return v;
        },
        param.value());
    // Gives a triple of name, kind and value: an integer parameter "level" of 3 becomes
    // ["level","int",3]. The kind is kept because a JSON number alone does not say which type was
    // meant.
    return json::array({param.name(), param.kind(), value});
}

// Text that is not UTF-8 is written with replacement characters rather than lost.
std::string Dump(const json& line) {
    // The indent of -1 puts the record on a single line, and line breaks inside strings are
    // escaped, so one record stays one line of the file.
    return line.dump(-1, ' ', false, json::error_handler_t::replace);
}

AnalyticsReadiness CheckWritable(const std::string& file) {
    if (file.empty()) return AnalyticsReadiness::Available;  // in memory only
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
    // Opening in append mode tests write access without harming an existing log; it creates an
    // empty file if there was none.
    std::ofstream out(file, std::ios::app);
    return out ? AnalyticsReadiness::Available : AnalyticsReadiness::UnavailablePermission;
}
}  // namespace

std::string JsonLinesAnalytics::LogFile() {
    const std::string& dir = Application::persistentDataPath();
    // An empty name means there is no data directory; the callers then work in memory only.
    return dir.empty() ? "" : (std::filesystem::path(dir) / kFileName).string();
}

void JsonLinesAnalytics::CheckReadiness(std::function<void(AnalyticsReadiness)> onDone) {
    // The path is worked out before the work is queued, so the worker touches only the file system
    // and no member.
    MainThreadQueue::RunOnWorker([file = LogFile(), onDone = std::move(onDone),
                                  alive = std::weak_ptr<bool>(alive_)]() -> std::function<void()> {
        AnalyticsReadiness readiness = CheckWritable(file);
        return [readiness, onDone, alive] {
            // The service may be gone by the time the check finishes; then neither the log line
            // nor the callback follows.
            if (alive.expired()) return;
            Debug::Log("Analytics: readiness " + AnalyticsReadinessName(readiness));
            if (onDone) onDone(readiness);
        };
    });
}

void JsonLinesAnalytics::LogEvent(const std::string& name, std::vector<AnalyticsParameter> params) {
    if (name.empty()) {
        Debug::LogError("Analytics: an event needs a name");
        return;
    }
    // The line is built while params is still intact, because it is moved into events_ below.
    json line = {
        {"time", Time::time()}, {"type", "event"}, {"name", name}, {"params", json::array()}};
    for (const auto& param : params)
        line["params"].push_back(ParamJson(param));
    // Stored before the file is written, so a failed write does not lose the event from memory.
    events_.push_back({name, std::move(params)});
    Append(Dump(line));
}

void JsonLinesAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    if (name.empty()) {
        Debug::LogError("Analytics: a user property needs a name");
        return;
    }
    // In memory the latest value replaces the earlier one, while the file gets a line for each
    // call.
    properties_[name] = value;
    json line = {{"time", Time::time()}, {"type", "property"}, {"name", name}, {"value", value}};
    Append(Dump(line));
}

void JsonLinesAnalytics::Append(const std::string& line) {
    const std::string file = LogFile();
    if (file.empty()) return;
    // Opened and closed for each line, so a record does not wait in a buffer for later ones, and a
    // change of data directory applies to the next record.
    std::ofstream out(file, std::ios::app);
    out << line << '\n';
    // The flag limits the error to one report per object; later records are still tried, so
    // writing resumes if the file becomes writable.
    if (out || writeFailureReported_) return;
    writeFailureReported_ = true;
    Debug::LogError("Analytics: cannot write '" + file + "'; events are kept in memory only");
}
