// The error line for a failed callback.
#include "engine/scene/CallbackGuard.h"

// Builds one log line from the callback name, the component's type and object name, and the error
// text; a null component, as engine hooks pass, reads "unknown component".
void ReportCallbackFailure(const Component* component, const char* callback, const char* what) {
    std::string who = component
                          ? std::string(component->typeName()) + " on '" + component->name() + "'"
                          : std::string("unknown component");
    Debug::LogError(std::string("exception in ") + callback + " of " + who + ": " + what);
}
