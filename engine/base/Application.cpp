// Application state and the pause transition.
#include "engine/base/Application.h"

#include "engine/base/BuildInfo.h"

// Changes the static application state, and tells the pause handler only about real transitions.
std::string Application::version() {
    return BuildInfo::kVersion;
}

void Application::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (pauseHandler_) pauseHandler_(paused);
}

// Clears paused_ without calling the handler; the handler, identifier and data path are kept.
void Application::Reset() {
    targetFrameRate_ = -1;
    quitRequested_ = false;
    offersQuit_ = false;
    reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    paused_ = false;
}
