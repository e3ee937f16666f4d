// LevelMenu: building and refreshing the ten entries.
#include "game/ui/LevelMenu.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/pool/ObjectPool.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/menukit/UIManager.h"
#include "game/ui/MenuWiring.h"

LOODASH_REGISTER_COMPONENT(LevelMenu);

void LevelMenu::Visit(FieldVisitor& v) {
    UIMenu::Visit(v);
    v("templateLevelUI", templateLevelUI);
    v("parentLevelUI", parentLevelUI);
    v.state("levelUIs", levelUIs);
}

void LevelMenu::Awake() {
    UIMenu::Awake();
    MenuWiring::BindButton(*this, "BackBtn", [this] { PressedBackBtn(); });
    MenuWiring::BindBackKey(*this, [this] { PressedBackBtn(); });
}

void LevelMenu::Show() {
    UIMenu::Show();
    if (levelUIs.empty()) {
        SpawnEntries();
        return;
    }
    for (size_t i = 0; i < levelUIs.size(); ++i)
        if (levelUIs[i]) levelUIs[i]->Init(static_cast<int>(i) + 1);
}

void LevelMenu::SpawnEntries() {
    if (!templateLevelUI || !parentLevelUI) {
        Debug::LogError("LevelMenu has no level entry template or no place for the entries");
        return;
    }
    for (int level = 1; level <= kLevelCount; ++level) {
        GameObject* entry = ObjectPool::Spawn(templateLevelUI.get(), parentLevelUI.get());
        auto* levelUI = entry ? entry->GetComponent<LevelUI>() : nullptr;
        if (!levelUI) {
            Debug::LogError("LevelMenu: the level entry template has no LevelUI");
            return;
        }
        PlaceEntry(entry->transform(), level);
        entry->transform()->SetLocalScale(Vector3::one());
        levelUI->Init(level);
        levelUIs.emplace_back(levelUI);
    }
}

void LevelMenu::PlaceEntry(Transform* entry, int level) {
    auto* rect = dynamic_cast<RectTransform*>(entry);
    if (!rect) return;
    const int index = level - 1;
    const int row = index / kColumns;
    const int rows = (kLevelCount + kColumns - 1) / kColumns;
    const int inRow = std::min(kColumns, kLevelCount - row * kColumns);
    const float x = (static_cast<float>(index % kColumns) - (inRow - 1) / 2.0f) * kCellSize;
    const float y = ((rows - 1) / 2.0f - static_cast<float>(row)) * kCellSize;
    rect->SetAnchoredPosition({x, y});
}

void LevelMenu::PressedBackBtn() {
    Hide();
    UIManager::Instance()->ShowMainMenu();
}
