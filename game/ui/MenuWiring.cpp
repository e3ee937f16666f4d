// MenuWiring: finding buttons by name and routing the back key.
#include "game/ui/MenuWiring.h"

#include "engine/base/Debug.h"
#include "engine/scene/GameObject.h"
#include "game/core/FadeMenu.h"
#include "game/menukit/AnimatedButton.h"
#include "game/toolkit/EscapeDetector.h"

// Looks up objects by name below a menu and attaches click and back-key handlers to them.
// FindChild walks depth-first and returns the first match, so a child's whole subtree is searched
// before its next sibling; `root` itself is not tested and must not be null. BindButton relies on
// that search, while BindBackKey works on the menu's own object.
GameObject* MenuWiring::FindChild(Transform* root, const std::string& name) {
    for (int i = 0; i < root->childCount(); ++i) {
        Transform* child = root->GetChild(i);
        if (child->gameObject()->name() == name) return child->gameObject();
        if (GameObject* found = FindChild(child, name)) return found;
    }
    return nullptr;
}

void MenuWiring::BindButton(Component& menu, const std::string& buttonName,
                            std::function<void()> handler) {
    GameObject* object = FindChild(menu.transform(), buttonName);
    auto* button = object ? object->GetComponent<AnimatedButton>() : nullptr;
    if (!button) {
        Debug::LogError("menu '" + menu.gameObject()->name() + "' has no button '" + buttonName +
                        "'");
        return;
    }
    button->onClick().AddListener(std::move(handler));
}

// Repeated calls share one detector, and each non-empty handler becomes a further listener on it.
void MenuWiring::BindBackKey(Component& menu, std::function<void()> handler) {
    auto* detector = menu.gameObject()->GetComponent<EscapeDetector>();
    if (!detector) detector = menu.gameObject()->AddComponent<EscapeDetector>();
    // The detector is attached before this return, so an empty handler still leaves one on the
    // menu.
    if (!handler) return;
    // A tap cannot reach a menu while the fade blocks input; neither may the key.
    detector->onEscape.AddListener([handler = std::move(handler)] {
        if (FadeMenu* fade = FadeMenu::Current(); fade && fade->IsFading()) return;
        handler();
    });
}
