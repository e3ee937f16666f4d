// DriverArgs: typed access to a driver command's arguments; a missing or mistyped
// argument throws DriverError with a message naming it, which becomes an ok:false answer.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

struct DriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class DriverArgs {
public:
    explicit DriverArgs(const nlohmann::json& args) : args_(args) {}

    bool Has(const char* name) const { return args_.contains(name); }
    double Number(const char* name) const;
    double Number(const char* name, double fallback) const;
    int Int(const char* name) const;
    int Int(const char* name, int fallback) const;
    bool Bool(const char* name) const;
    std::string String(const char* name) const;
    std::string String(const char* name, const std::string& fallback) const;
    const nlohmann::json& Value(const char* name) const;

private:
    const nlohmann::json& args_;
};
