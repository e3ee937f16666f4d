// Names of the ad error codes (the game reports them by name).
#include "engine/platform/AdEvents.h"

std::string AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::NotReady:
            return "NotReady";
        case AdErrorCode::AlreadyShowing:
            return "AlreadyShowing";
        case AdErrorCode::NotInitialized:
            return "NotInitialized";
        case AdErrorCode::InvalidUnit:
            return "InvalidUnit";
    }
    return "Unknown";
}
