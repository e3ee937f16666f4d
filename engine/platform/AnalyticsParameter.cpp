// Typed analytics parameters.
#include "engine/platform/AnalyticsParameter.h"

// The factories fix the stored type through their own parameter types, and kind() later reads that
// choice back from the variant.
AnalyticsParameter AnalyticsParameter::Text(std::string name, std::string value) {
    return AnalyticsParameter(std::move(name), std::move(value));
}

AnalyticsParameter AnalyticsParameter::Integer(std::string name, long long value) {
    return AnalyticsParameter(std::move(name), value);
}

AnalyticsParameter AnalyticsParameter::Double(std::string name, double value) {
    return AnalyticsParameter(std::move(name), value);
}

const char* AnalyticsParameter::kind() const {
    // The order must follow the alternatives of Value: Integer stores a long long, index 1, which
    // gives "int".
    static constexpr const char* kKinds[] = {"string", "int", "double"};
    return kKinds[value_.index()];
}
