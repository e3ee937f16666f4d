// DebugView: finding its text.
#include "game/toolkit/DebugView.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

// Keeps a text that is already set; otherwise searches its own object.
LOODASH_REGISTER_COMPONENT(DebugView);

void DebugView::Awake() {
    if (!text) text = GetComponent<Text>();
}
