// KeepAliveView: the one-copy rule.
#include "game/toolkit/KeepAliveView.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"

// Awake counts the KeepAliveView instances found: below two it marks its object to persist,
// otherwise it destroys it.
LOODASH_REGISTER_COMPONENT(KeepAliveView);

void KeepAliveView::Awake() {
    if (FindObjectsOfType<KeepAliveView>().size() < 2)
        Object::DontDestroyOnLoad(gameObject());
    else
        Object::Destroy(gameObject());
}
