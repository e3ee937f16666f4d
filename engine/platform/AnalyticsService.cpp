// Names of the readiness results (the game writes them in its error line).
#include "engine/platform/AnalyticsService.h"

std::string AnalyticsReadinessName(AnalyticsReadiness readiness) {
    switch (readiness) {
        case AnalyticsReadiness::Available:
            return "Available";
        case AnalyticsReadiness::UnavailablePermission:
            return "UnavailablePermission";
        case AnalyticsReadiness::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}
