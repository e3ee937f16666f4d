// JsonLinesAnalytics: the desktop analytics SDK. Every event and user property is appended,
// one JSON object per line, to analytics.jsonl in the data directory
// (Application::persistentDataPath) and kept in memory in order. Without a data directory it
// keeps them in memory only. The readiness check makes sure the log can be written, on a
// worker thread (MainThreadQueue), and answers on the main thread.
#pragma once

#include <memory>

#include "engine/platform/AnalyticsService.h"

class JsonLinesAnalytics : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    void CheckReadiness(std::function<void(AnalyticsReadiness)> onDone) override;
    void LogEvent(const std::string& name, std::vector<AnalyticsParameter> params = {}) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    const std::vector<AnalyticsEvent>& events() const override { return events_; }
    const std::map<std::string, std::string>& properties() const override { return properties_; }

    // The log file in the current data directory; empty when there is none.
    static std::string LogFile();

private:
    void Append(const std::string& line);

    std::vector<AnalyticsEvent> events_;
    std::map<std::string, std::string> properties_;
    bool writeFailureReported_ = false;
    // Continuations of a check still running when this service is gone find it expired.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
