// Debug: the debug log and the error channel.
// Debug lines can be switched off for the whole run (start-up does so). Errors are not
// debug lines: they always reach standard error and the error list, whatever the switch.
// Sinks let tests and the driver capture what is logged.
#pragma once

#include <functional>
#include <string>
#include <vector>

enum class LogLevel { Log, Warning, Error };

class Debug {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Log(const std::string& line);
    static void LogWarning(const std::string& line);
    // Always delivered: stderr, the error list and every sink.
    static void LogError(const std::string& line);

    static bool logEnabled() { return logEnabled_; }
    static void SetLogEnabled(bool enabled) { logEnabled_ = enabled; }
    // With `--log` the debug log stays on even when start-up switches it off.
    static void SetLogForced(bool forced) { logForced_ = forced; }
    // Whether debug lines are echoed on standard error (the window does; tests do not).
    static void SetEchoToStderr(bool echo) { echo_ = echo; }

    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // What reached the debug log, and every error, since the last Clear.
    static const std::vector<std::string>& lines() { return lines_; }
    static const std::vector<std::string>& errors() { return errors_; }
    static void Clear();

private:
    static void Deliver(LogLevel level, const std::string& line);
    static void Keep(std::vector<std::string>& list, const std::string& line);

    static inline bool logEnabled_ = true;
    static inline bool logForced_ = false;
    static inline bool echo_ = false;
    static inline int nextSinkId_ = 1;
    static inline std::vector<std::pair<int, Sink>> sinks_;
    static inline std::vector<std::string> lines_;
    static inline std::vector<std::string> errors_;
};
