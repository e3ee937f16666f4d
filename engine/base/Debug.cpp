// Debug log delivery: switch, echo, kept lists and sinks.
#include "engine/base/Debug.h"

#include <algorithm>
#include <cstdio>

namespace {
// A long session must not grow without bound; the oldest lines go first.
constexpr size_t kMaxKeptLines = 20000;
}  // namespace

void Debug::Keep(std::vector<std::string>& list, const std::string& line) {
    if (list.size() >= kMaxKeptLines) list.erase(list.begin(), list.begin() + kMaxKeptLines / 10);
    list.push_back(line);
}

void Debug::Deliver(LogLevel level, const std::string& line) {
    auto sinks = sinks_;  // a sink may add or remove sinks
    for (auto& [id, sink] : sinks)
        sink(level, line);
}

void Debug::Log(const std::string& line) {
    if (!logEnabled_ && !logForced_) return;
    Keep(lines_, line);
    if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
    Deliver(LogLevel::Log, line);
}

void Debug::LogWarning(const std::string& line) {
    if (!logEnabled_ && !logForced_) return;
    Keep(lines_, line);
    if (echo_) std::fprintf(stderr, "warning: %s\n", line.c_str());
    Deliver(LogLevel::Warning, line);
}

void Debug::LogError(const std::string& line) {
    Keep(errors_, line);
    std::fprintf(stderr, "error: %s\n", line.c_str());
    Deliver(LogLevel::Error, line);
}

int Debug::AddSink(Sink sink) {
    int id = nextSinkId_++;
    sinks_.emplace_back(id, std::move(sink));
    return id;
}

void Debug::RemoveSink(int id) {
    std::erase_if(sinks_, [id](const auto& s) { return s.first == id; });
}

void Debug::Clear() {
    lines_.clear();
    errors_.clear();
}
