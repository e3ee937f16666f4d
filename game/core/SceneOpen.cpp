// SceneOpen: wires the button's click to a scene load.
#include "game/core/SceneOpen.h"

#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"

// Start connects the sibling button to the scene load once; without a button it logs an error and
// connects nothing.
LOODASH_REGISTER_COMPONENT(SceneOpen);

void SceneOpen::Start() {
    Button* button = GetComponent<Button>();
    if (!button) {
        Debug::LogError("SceneOpen on '" + name() + "' has no Button to open '" + sceneName + "'");
        return;
    }
    // The listener holds its own copy, so it does not rely on this component still existing when
    // clicked.
    std::string scene = sceneName;
    button->onClick().AddListener([scene] { SceneManager::LoadScene(scene); });
}
