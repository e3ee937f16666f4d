// ClearPlayerPref: wiring for the wipe-and-quit button.
#include "game/services/ClearPlayerPref.h"

#include "engine/base/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/ComponentRegistry.h"

// Deletes all saved preferences first and asks the application to quit only after that.
LOODASH_REGISTER_COMPONENT(ClearPlayerPref);

void ClearPlayerPref::clearAllPlayerPref() {
    PlayerPrefs::DeleteAll();
    Application::Quit();
}
