// AnalyticsParameter: one typed parameter of an analytics event — a text, a 64-bit integer
// or a double — kept with its name, in the order the game gives them.
#pragma once

#include <string>
#include <variant>

class AnalyticsParameter {
public:
    using Value = std::variant<std::string, long long, double>;

    static AnalyticsParameter Text(std::string name, std::string value);
    static AnalyticsParameter Integer(std::string name, long long value);
    static AnalyticsParameter Double(std::string name, double value);

    const std::string& name() const { return name_; }
    const Value& value() const { return value_; }
    // "string", "int" or "double", as the driver and the log file name the kinds.
    const char* kind() const;

    bool operator==(const AnalyticsParameter&) const = default;

private:
    AnalyticsParameter(std::string name, Value value)
        : name_(std::move(name)), value_(std::move(value)) {}

    std::string name_;
    Value value_;
};
