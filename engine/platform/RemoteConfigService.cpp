// Names of the fetch states (the game writes them as debug lines).
#include "engine/platform/RemoteConfigService.h"

// Turns the fetch enums into text that matches their enumerator names. Neither switch has a
// default label, so a compiler that warns about unhandled enumerators can point out a new one.
std::string RemoteFetchStatusName(RemoteFetchStatus status) {
    switch (status) {
        case RemoteFetchStatus::Success:
            return "Success";
        case RemoteFetchStatus::Failure:
            return "Failure";
        case RemoteFetchStatus::Pending:
            return "Pending";
    }
    return "Pending";
}

std::string RemoteFetchFailureName(RemoteFetchFailure reason) {
    switch (reason) {
        case RemoteFetchFailure::None:
            return "None";
        case RemoteFetchFailure::Invalid:
            return "Invalid";
        case RemoteFetchFailure::Throttled:
            return "Throttled";
        case RemoteFetchFailure::Error:
            return "Error";
    }
    // Reached only for a value outside the listed enumerators.
    return "None";
}
