// CallbackGuard: runs one component callback and keeps an escaping exception from
// taking the frame down; the error names the component and its object.
#pragma once

#include <exception>
#include <string>

#include "engine/base/Debug.h"
#include "engine/scene/Component.h"

void ReportCallbackFailure(const Component* component, const char* callback, const char* what);

template <class Fn>
void GuardCallback(const Component* component, const char* callback, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        ReportCallbackFailure(component, callback, e.what());
    } catch (...) {
        ReportCallbackFailure(component, callback, "unknown exception");
    }
}
