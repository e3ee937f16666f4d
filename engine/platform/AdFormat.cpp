// Names of the ad formats.
#include "engine/platform/AdFormat.h"

// Turns a format into its lowercase report name and separates the full-screen formats from the
// banner; a value outside the enum reads "unknown".
std::string AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::AppOpen:
            return "appopen";
    }
    return "unknown";
}

bool IsFullScreen(AdFormat format) {
    // Tested by exclusion, so a format added to the enum counts as full screen until it is
    // excluded here.
    return format != AdFormat::Banner;
}
