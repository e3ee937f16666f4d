// Argument checks for driver commands.
#include "app/DriverArgs.h"

#include <cmath>

namespace {
// Turns one command's JSON arguments into typed C++ values. Each getter fetches its entry through
// Value, checks the JSON type and then converts, so a failure at either step throws a DriverError
// naming the argument. The overloads with a fallback use it when the key is absent; a present
// value of the wrong type, null included, still throws.
DriverError Missing(const char* name) {
    return DriverError(std::string("missing argument '") + name + "'");
}
DriverError Mistyped(const char* name, const char* what) {
    return DriverError(std::string("argument '") + name + "' must be " + what);
}
}  // namespace

const nlohmann::json& DriverArgs::Value(const char* name) const {
    auto it = args_.find(name);
    if (it == args_.end()) throw Missing(name);
    return *it;
}

double DriverArgs::Number(const char* name) const {
    const auto& v = Value(name);
    if (!v.is_number() || !std::isfinite(v.get<double>())) throw Mistyped(name, "a number");
    return v.get<double>();
}

double DriverArgs::Number(const char* name, double fallback) const {
    return Has(name) ? Number(name) : fallback;
}

int DriverArgs::Int(const char* name) const {
    const auto& v = Value(name);
    // The range is tested as long long before narrowing, so 2147483648 is refused instead of
    // wrapping to a negative int. 3.0 is refused too, because the parser stores it as floating
    // point.
    if (!v.is_number_integer() || v.get<long long>() < INT32_MIN || v.get<long long>() > INT32_MAX)
        throw Mistyped(name, "a whole number");
    return v.get<int>();
}

int DriverArgs::Int(const char* name, int fallback) const {
    return Has(name) ? Int(name) : fallback;
}

bool DriverArgs::Bool(const char* name) const {
    const auto& v = Value(name);
    if (!v.is_boolean()) throw Mistyped(name, "true or false");
    return v.get<bool>();
}

std::string DriverArgs::String(const char* name) const {
    const auto& v = Value(name);
    if (!v.is_string()) throw Mistyped(name, "a text");
    return v.get<std::string>();
}

std::string DriverArgs::String(const char* name, const std::string& fallback) const {
    return Has(name) ? String(name) : fallback;
}
