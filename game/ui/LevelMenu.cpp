// LevelMenu: building the tiles, filling them page by page and turning pages.
#include "game/ui/LevelMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Debug.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/pool/ObjectPool.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/core/UserConfig.h"
#include "game/menukit/UIManager.h"
#include "game/ui/MenuWiring.h"

// Builds one fixed set of level tiles and refills it for each page. Show spawns the tiles when
// there are none, then ShowPage gives each tile its level and updates the label and arrows.
// Buttons, wheel and swipe all meet in TurnPage, which drops a turn past either end. Update polls
// the two gestures every frame, and the swipe start and the wheel's pause carry over between
// frames.
LOODASH_REGISTER_COMPONENT(LevelMenu);

void LevelMenu::Visit(FieldVisitor& v) {
    UIMenu::Visit(v);
    v("templateLevelUI", templateLevelUI);
    v("parentLevelUI", parentLevelUI);
    v("pageTxt", pageTxt);
    v("prevPageBtn", prevPageBtn);
    v("nextPageBtn", nextPageBtn);
    v.state("levelUIs", levelUIs);
    v.state("page", page);
}

void LevelMenu::Awake() {
    UIMenu::Awake();
    MenuWiring::BindButton(*this, "BackBtn", [this] { PressedBackBtn(); });
    MenuWiring::BindButton(*this, "PrevPageBtn", [this] { PressedPrevPageBtn(); });
    MenuWiring::BindButton(*this, "NextPageBtn", [this] { PressedNextPageBtn(); });
    MenuWiring::BindBackKey(*this, [this] { PressedBackBtn(); });
}

void LevelMenu::Show() {
    UIMenu::Show();
    // Tiles are reused from one show to the next. If the template or the parent was missing, the
    // list is still empty and the next show tries again.
    if (levelUIs.empty()) SpawnEntries();
    ShowPage(PageOf(UserConfig::Instance().BestLevel()));
}

int LevelMenu::PageOf(int level) {
    // Subtracting one before dividing keeps a multiple of ten on the page it ends: level 10 gives
    // 9 / 10 = 0, level 11 gives 10 / 10 = 1. The clamp comes first so that out-of-range levels
    // still yield a real page.
    return (std::clamp(level, 1, GameManager::MAX_LEVEL) - 1) / kLevelCount;
}

std::string LevelMenu::PageLabel(int page) {
    return std::to_string(page * kLevelCount + 1) + "\u2013" +
           std::to_string((page + 1) * kLevelCount);
}

void LevelMenu::SpawnEntries() {
    if (!templateLevelUI || !parentLevelUI) {
        Debug::LogError("LevelMenu has no level entry template or no place for the entries");
        return;
    }
    for (int tile = 1; tile <= kLevelCount; ++tile) {
        GameObject* entry = ObjectPool::Spawn(templateLevelUI.get(), parentLevelUI.get());
        auto* levelUI = entry ? entry->GetComponent<LevelUI>() : nullptr;
        if (!levelUI) {
            Debug::LogError("LevelMenu: the level entry template has no LevelUI");
            return;
        }
        entry->SetName("LevelUI" + std::to_string(tile));
        PlaceEntry(entry->transform(), tile);
        entry->transform()->SetLocalScale(Vector3::one());
        levelUIs.emplace_back(levelUI);
    }
}

void LevelMenu::PlaceEntry(Transform* entry, int tile) {
    auto* rect = dynamic_cast<RectTransform*>(entry);
    if (!rect) return;
    // Ten tiles in three columns need (10 + 2) / 3 = 4 rows. Tile 1 is in row 0 of a full row: x =
    // (0 - 1) * 300 = -300, y = 1.5 * 300 = 450. Tile 10 is alone in row 3, so inRow is 1 and it
    // sits centred at x = 0, y = (1.5 - 3) * 300 = -450.
    const int index = tile - 1;
    const int row = index / kColumns;
    const int rows = (kLevelCount + kColumns - 1) / kColumns;
    const int inRow = std::min(kColumns, kLevelCount - row * kColumns);
    const float x = (static_cast<float>(index % kColumns) - (inRow - 1) / 2.0f) * kCellSize;
    const float y = ((rows - 1) / 2.0f - static_cast<float>(row)) * kCellSize;
    rect->SetAnchoredPosition({x, y});
}

void LevelMenu::ShowPage(int newPage) {
    page = std::clamp(newPage, 0, kPageCount - 1);
    for (size_t i = 0; i < levelUIs.size(); ++i)
        if (levelUIs[i]) levelUIs[i]->Init(page * kLevelCount + static_cast<int>(i) + 1);
    if (pageTxt) pageTxt->SetText(PageLabel(page));
    // Each arrow disappears at its own end of the list. Wheel and swipe have no such limit, which
    // is why TurnPage checks the range as well.
    if (prevPageBtn) prevPageBtn->SetActive(page > 0);
    if (nextPageBtn) nextPageBtn->SetActive(page < kPageCount - 1);
}

void LevelMenu::TurnPage(int step) {
    // At either end the clamped target equals the current page and nothing happens. Calling
    // ShowPage regardless would replay the pop-in of the same tiles.
    if (std::clamp(page + step, 0, kPageCount - 1) != page) ShowPage(page + step);
}

void LevelMenu::PressedPrevPageBtn() {
    TurnPage(-1);
}

void LevelMenu::PressedNextPageBtn() {
    TurnPage(1);
}

void LevelMenu::PressedBackBtn() {
    Hide();
    UIManager::Instance()->ShowMainMenu();
}

void LevelMenu::Update() {
    FollowWheel();
    FollowSwipe();
}

void LevelMenu::OnDisable() {
    // Forgets a press made before the menu went away; otherwise a release after it returns would
    // be measured from that old starting point.
    swiping = false;
}

// Turning the wheel towards the player, or to the right, shows the next levels.
void LevelMenu::FollowWheel() {
    const Vector2 turn = Input::mouseScrollDelta();
    // Turns that arrive during the pause are dropped, not queued, and do not lengthen it: after a
    // turn at 10.0 s the next one counts from 10.25 s. Unscaled time keeps this working whatever
    // the game's time scale is.
    if ((turn.x == 0.0f && turn.y == 0.0f) || Time::unscaledTime() < wheelReadyAt) return;
    // The stronger axis decides, and a tie goes to the vertical one. Its sign is flipped because a
    // turn towards the player is negative: (0, -1) becomes 1, the next page.
    const float amount = std::abs(turn.x) > std::abs(turn.y) ? turn.x : -turn.y;
    wheelReadyAt = Time::unscaledTime() + kWheelPauseSeconds;
    TurnPage(amount > 0.0f ? 1 : -1);
}

// Swiping to the left shows the next levels, as if pushing the page away.
void LevelMenu::FollowSwipe() {
    const Vector3 pointer = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        swiping = true;
        swipeStart = Vector2(pointer.x, pointer.y);
        return;
    }
    if (!swiping || !Input::GetMouseButtonUp(0)) return;
    swiping = false;
    const Vector2 moved = (Vector2(pointer.x, pointer.y) - swipeStart) * CanvasUnitsPerPixel();
    // Both conditions use canvas units. A move of (-300, 100) passes, since 300 >= 250 and 300 >
    // 200, and shows the next page; (-300, 160) fails because 300 is not above 320.
    if (std::abs(moved.x) >= kSwipeUnits && std::abs(moved.x) > 2.0f * std::abs(moved.y))
        TurnPage(moved.x < 0.0f ? 1 : -1);
}

// The canvas may be scaled to the screen, so finger pixels and layout units differ.
float LevelMenu::CanvasUnitsPerPixel() const {
    auto* own = dynamic_cast<RectTransform*>(transform());
    if (!own) return 1.0f;
    auto corners = own->GetWorldCorners();
    // Opposite corners give the menu's width on screen. A layout 1080 units wide that covers 540
    // pixels yields 2 units per pixel. A width of zero falls back to 1 instead of dividing by it.
    const float pixels = corners[2].x - corners[0].x;
    return pixels > 0.0f ? own->rect().width / pixels : 1.0f;
}
