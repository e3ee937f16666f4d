// UIManager: building menus from their assets, and the touch queries.
#include "game/menukit/UIManager.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/base/Debug.h"
#include "engine/input/Input.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"

// Keeps one reference per menu and turns a show request into a visible menu. Requests for built
// menus pass through Ensure, which calls Build only while the reference is empty; requests for the
// two scene menus pass through Placed, which never builds. Both return null after logging, so
// callers just skip the show. Start fills the two end-of-level references early, and later shows
// find them ready. The touch queries are separate and keep no state.
LOODASH_REGISTER_COMPONENT(UIManager);

void UIManager::Visit(FieldVisitor& v) {
    Singleton<UIManager>::Visit(v);
    v.state("winMenu", winMenu);
    v.state("loseMenu", loseMenu);
    v.state("levelMenu", levelMenu);
    v.state("settingMenu", settingMenu);
    v.state("skinMenu", skinMenu);
    v.state("trySkinMenu", trySkinMenu);
    v.state("rateMenu", rateMenu);
    v.state("transitionModeMenu", transitionModeMenu);
    v.state("quitMenu", quitMenu);
    v("mainMenu", mainMenu);
    v("ingameMenu", ingameMenu);
    v("parentUI1", parentUI1);
    v("parentUI2", parentUI2);
}

void UIManager::Start() {
    BuildHidden(winMenu, pathWinMenu);
    BuildHidden(loseMenu, pathLoseMenu);
}

// Gives up silently when the layer or asset is absent; the later show goes through Ensure and
// Build, which log it then. A menu that is already referenced is left as it is.
void UIManager::BuildHidden(Ref<UIMenu>& menu, const char* path) {
    if (menu || !parentUI1 || !Resources::Exists(path)) return;
    if (UIMenu* built = Ensure(menu, path, parentUI1)) built->gameObject()->SetActive(false);
}

void UIManager::ShowMainMenu() {
    if (UIMenu* menu = Placed(mainMenu, "MainMenu")) menu->Show();
}

void UIManager::ShowIngameMenu() {
    if (UIMenu* menu = Placed(ingameMenu, "IngameMenu")) menu->Show();
}

void UIManager::ShowLevelMenu() {
    ShowBuilt(levelMenu, pathLevelMenu, parentUI1);
}
void UIManager::ShowTransitionModeMenu() {
    ShowBuilt(transitionModeMenu, pathTransitionModeMenu, parentUI1);
}
void UIManager::ShowWinMenu() {
    ShowEndOfLevel(winMenu, pathWinMenu);
}
void UIManager::ShowLoseMenu() {
    ShowEndOfLevel(loseMenu, pathLoseMenu);
}
void UIManager::ShowSettingMenu() {
    ShowBuilt(settingMenu, pathSettingMenu, parentUI1);
}
void UIManager::ShowRateMenu() {
    ShowBuilt(rateMenu, pathRateMenu, parentUI2);
}
void UIManager::ShowSkinMenu() {
    ShowBuilt(skinMenu, pathSkinMenu, parentUI1);
}
void UIManager::ShowTrySkinMenu() {
    ShowBuilt(trySkinMenu, pathTrySkinMenu, parentUI1);
}

void UIManager::ShowQuitMenu() {
    ShowBuilt(quitMenu, pathQuitMenu, parentUI2);
}

void UIManager::ShowBuilt(Ref<UIMenu>& menu, const char* path, const Ref<Transform>& layer) {
    if (UIMenu* shown = Ensure(menu, path, layer)) shown->Show();
}

void UIManager::ShowEndOfLevel(Ref<UIMenu>& menu, const char* path) {
    // The menu is secured before the bar is touched, so a failed build leaves the in-game bar as
    // it was. A missing bar is logged but does not stop the end-of-level menu.
    UIMenu* shown = Ensure(menu, path, parentUI1);
    if (!shown) return;
    if (UIMenu* bar = Placed(ingameMenu, "IngameMenu")) bar->Hide();
    shown->Show();
}

// A failed build stores null in `menu`, so the next show tries again and logs again.
UIMenu* UIManager::Ensure(Ref<UIMenu>& menu, const char* path, const Ref<Transform>& layer) {
    if (!menu) menu = Build(path, layer.get());
    return menu.get();
}

UIMenu* UIManager::Build(const char* path, Transform* layer) {
    if (!layer) {
        Debug::LogError(std::string("UIManager: no UI layer is set for the menu '") + path + "'");
        return nullptr;
    }
    GameObject* asset = Resources::LoadPrefab(path);
    if (!asset) {
        Debug::LogError(std::string("UIManager: the menu '") + path + "' cannot be built");
        return nullptr;
    }
    GameObject* created = Instantiate(asset);
    // Position and scale are set after the parent change, so the menu ends at the layer's origin
    // with scale one, whatever reparenting did to its local values.
    created->transform()->SetParent(layer, true);
    created->transform()->SetLocalPosition(Vector3::zero());
    created->transform()->SetLocalScale(Vector3::one());
    // The lookup is by the base class, so one Build serves every menu type, but the component must
    // sit on the asset's root. Otherwise the new object is destroyed and null is returned.
    UIMenu* menu = created->GetComponent<UIMenu>();
    if (!menu) {
        Debug::LogError(std::string("UIManager: the asset '") + path + "' has no menu on its root");
        Object::Destroy(created);
    }
    return menu;
}

UIMenu* UIManager::Placed(const Ref<UIMenu>& menu, const char* typeName) {
    if (!menu)
        Debug::LogError(std::string("UIManager: the ") + typeName +
                        " is not placed in the game scene");
    return menu.get();
}

// Asks the event system about the first touch by its finger id; without a touch or an event system
// the answer is false.
bool UIManager::IsPoiterUI() const {
    EventSystem* events = EventSystem::current();
    return Input::touchCount() > 0 && events &&
           events->IsPointerOverGameObject(Input::GetTouch(0).fingerId);
}

bool UIManager::OnPointerDown() const {
    return Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
}

bool UIManager::OnPointerUp() const {
    return Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Ended;
}

// A touch at exactly (0, 0) gives the same result as no touch, so the result alone cannot tell
// whether there is one.
Vector3 UIManager::PositionTouch() const {
    if (Input::touchCount() == 0) return Vector3::zero();
    Vector2 position = Input::GetTouch(0).position;
    return {position.x, position.y, 0.0f};
}

// The pairs point at the member references themselves, so they must not outlive the manager, and a
// reference may be empty: callers test `*menu` before using it.
std::vector<std::pair<const char*, const Ref<UIMenu>*>> UIManager::Menus() const {
    return {{"WinMenu", &winMenu},     {"LoseMenu", &loseMenu},
            {"LevelMenu", &levelMenu}, {"SettingMenu", &settingMenu},
            {"SkinMenu", &skinMenu},   {"TrySkinMenu", &trySkinMenu},
            {"RateMenu", &rateMenu},   {"TransitionModeMenu", &transitionModeMenu},
            {"MainMenu", &mainMenu},   {"IngameMenu", &ingameMenu},
            {"QuitMenu", &quitMenu}};
}

std::vector<std::pair<std::string, bool>> UIManager::MenuStates() const {
    std::vector<std::pair<std::string, bool>> states;
    // Activity is read through the hierarchy, so a menu under an inactive layer counts as not
    // active.
    for (auto& [typeName, menu] : Menus())
        states.emplace_back(typeName, *menu && (*menu)->gameObject()->activeInHierarchy());
    return states;
}

void UIManager::HideAllMenus() {
    for (auto& [typeName, menu] : Menus())
        if (*menu) (*menu)->Hide();
}
