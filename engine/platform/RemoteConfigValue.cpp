// Conversions of remote values to the kinds the game reads.
#include "engine/platform/RemoteConfigValue.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {
// Beyond this a double no longer converts to a 64-bit integer.
constexpr double kInt64Limit = 9223372036854775808.0;
}  // namespace

long long RemoteConfigValue::AsInt64() const {
    if (text_.empty()) return 0;
    const char* begin = text_.c_str();
    const char* end = begin + text_.size();
    char* stop = nullptr;
    errno = 0;
    long long whole = std::strtoll(begin, &stop, 10);
    if (stop == end && errno == 0) return whole;
    double number = std::strtod(begin, &stop);
    if (stop != end || !std::isfinite(number) || std::fabs(number) >= kInt64Limit) return 0;
    return static_cast<long long>(number);
}

bool RemoteConfigValue::AsBool() const {
    return text_ == "true" || text_ == "1";
}
