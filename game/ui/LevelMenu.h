// LevelMenu: the draw levels in pages of ten tiles. The tiles are spawned from the entry
// template on the first show and keep their names (LevelUI1 … LevelUI10); a page fills them
// with its levels (tile i of page p shows level 10·p + i), each turn popping them in again.
// The list opens on the page holding the best level. The page buttons, the mouse wheel and
// a horizontal swipe anywhere on the list turn pages. The tiles fill rows of three from the
// top. Back (the button or the key) returns to the main menu.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/menukit/UIMenu.h"
#include "game/ui/LevelUI.h"

class LevelMenu : public UIMenu {
    LOODASH_COMPONENT("LevelMenu")

public:
    static constexpr int kLevelCount = 10;  // tiles on a page
    static constexpr int kPageCount = GameManager::MAX_LEVEL / kLevelCount;
    static_assert(GameManager::MAX_LEVEL % kLevelCount == 0, "every page is full");
    static constexpr int kColumns = 3;
    // Distance between entry centres, in canvas units.
    static constexpr float kCellSize = 300.0f;
    // A swipe is longer than a tile is wide, so it never ends on the tile it began on (which
    // would also click it), and mostly sideways.
    static constexpr float kSwipeUnits = 250.0f;
    // A touchpad sends a stream of wheel turns: one page per pause.
    static constexpr float kWheelPauseSeconds = 0.25f;

    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void Show() override;
    void Update() override;
    void OnDisable() override;

    void PressedBackBtn();
    void PressedPrevPageBtn();
    void PressedNextPageBtn();

    const std::vector<Ref<LevelUI>>& entries() const { return levelUIs; }
    // 0 for levels 1–10; levels outside the game fall on the first or last page.
    static int PageOf(int level);
    // "11–20" for page 1.
    static std::string PageLabel(int page);
    int CurrentPage() const { return page; }

private:
    void SpawnEntries();
    // Rows of kColumns from the top of the grid, each row centred.
    static void PlaceEntry(Transform* entry, int tile);
    void ShowPage(int newPage);
    void TurnPage(int step);
    void FollowWheel();
    void FollowSwipe();
    float CanvasUnitsPerPixel() const;

    Ref<GameObject> templateLevelUI;
    Ref<Transform> parentLevelUI;
    Ref<Text> pageTxt;
    Ref<GameObject> prevPageBtn;
    Ref<GameObject> nextPageBtn;
    std::vector<Ref<LevelUI>> levelUIs;
    int page = 0;
    bool swiping = false;
    Vector2 swipeStart;
    float wheelReadyAt = 0.0f;
};
