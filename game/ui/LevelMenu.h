// LevelMenu: the list of the first ten draw levels. Its entries are spawned from the entry
// template on the first show and re-initialised (popping in again) on every later one.
// The entries fill rows of three from the top. Back (the button or the key) returns to the main
// menu. Depends on UIMenu, LevelUI, ObjectPool and UIManager.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "game/menukit/UIMenu.h"
#include "game/ui/LevelUI.h"

class LevelMenu : public UIMenu {
    LOODASH_COMPONENT("LevelMenu")

public:
    static constexpr int kLevelCount = 10;
    static constexpr int kColumns = 3;
    // Distance between entry centres, in canvas units.
    static constexpr float kCellSize = 300.0f;

    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void Show() override;

    void PressedBackBtn();

    const std::vector<Ref<LevelUI>>& entries() const { return levelUIs; }

private:
    void SpawnEntries();
    // Rows of kColumns from the top of the grid, each row centred.
    static void PlaceEntry(Transform* entry, int level);

    Ref<GameObject> templateLevelUI;
    Ref<Transform> parentLevelUI;
    std::vector<Ref<LevelUI>> levelUIs;
};
