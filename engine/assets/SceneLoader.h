// SceneLoader: scenes are assets too. "Scenes/BuildSettings" lists the scene names in
// build order; "Scenes/<Name>" is {"roots": [prefab nodes]}. Install() hands both to
// the SceneManager.
#pragma once

#include <string>

class Scene;

class SceneLoader {
public:
    // Reads the build list and becomes the SceneManager's loader; false when the list is bad.
    static bool Install();
    // Fills `scene` from its asset; false (with errors reported) when it cannot be built.
    static bool Fill(Scene& scene);
};
