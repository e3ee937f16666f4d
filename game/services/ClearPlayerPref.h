// ClearPlayerPref: a component for a debug button that wipes every saved preference and
// quits, so the next start behaves like a first install.
#pragma once

#include "engine/scene/Component.h"

class ClearPlayerPref : public Component {
    LOODASH_COMPONENT("ClearPlayerPref")

public:
    // Deletes every entry of the preference store, then asks the application to quit.
    void clearAllPlayerPref();
};
