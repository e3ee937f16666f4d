// UIManager: the one menu manager of the game scene. The main menu and the in-game bar are
// placed in the scene; the end-of-level menus are built hidden when the game scene starts
// (so the first win or loss does not stall a frame of play), every other menu on its first
// show; each from its asset under "UI/", placed under one of two UI layers (the rating prompt under
// `parentUI2`, all others under `parentUI1`) and reused afterwards — a destroyed menu reads as
// absent and is built again. A menu that is missing (no asset, or not placed in the scene) makes
// every operation on it log an error naming it and do nothing else. It also answers a few questions
// about the first touch for gameplay code. Reached through Singleton<UIManager>::Instance().
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/menukit/UIMenu.h"
#include "game/toolkit/Singleton.h"

class UIManager : public Singleton<UIManager> {
    LOODASH_COMPONENT("UIManager")

public:
    void Visit(FieldVisitor& v) override;
    void Start() override;

    void ShowMainMenu();
    void ShowIngameMenu();
    void ShowLevelMenu();
    void ShowTransitionModeMenu();
    // These two hide the in-game bar before showing the end-of-level menu.
    void ShowWinMenu();
    void ShowLoseMenu();
    void ShowSettingMenu();
    void ShowRateMenu();
    void ShowSkinMenu();
    void ShowTrySkinMenu();
    // Over everything, as the rating prompt.
    void ShowQuitMenu();

    // Only the first touch is examined.
    bool IsPoiterUI() const;
    bool OnPointerDown() const;
    bool OnPointerUp() const;
    // (x, y, 0) of the first touch in screen pixels; zero without a touch.
    Vector3 PositionTouch() const;

    // Each menu by type name, with whether its object exists and is active (the driver).
    std::vector<std::pair<std::string, bool>> MenuStates() const;
    // Hides every menu that exists (the driver's level shortcut).
    void HideAllMenus();

    // Built hidden at start (win, lose) or on first use (the others).
    Ref<UIMenu> winMenu;
    Ref<UIMenu> loseMenu;
    Ref<UIMenu> levelMenu;
    Ref<UIMenu> settingMenu;
    Ref<UIMenu> skinMenu;
    Ref<UIMenu> trySkinMenu;
    Ref<UIMenu> rateMenu;
    Ref<UIMenu> transitionModeMenu;
    Ref<UIMenu> quitMenu;
    // Placed in the game scene; never built by code.
    Ref<UIMenu> mainMenu;
    Ref<UIMenu> ingameMenu;

private:
    static constexpr const char* pathWinMenu = "UI/WinMenu";
    static constexpr const char* pathLoseMenu = "UI/LoseMenu";
    static constexpr const char* pathLevelMenu = "UI/LevelMenu";
    static constexpr const char* pathSettingMenu = "UI/SettingMenu";
    static constexpr const char* pathRateMenu = "UI/RateMenu";
    static constexpr const char* pathSkinMenu = "UI/SkinMenu";
    static constexpr const char* pathTrySkinMenu = "UI/TrySkinMenu";
    static constexpr const char* pathTransitionModeMenu = "UI/TransitionModeMenu";
    static constexpr const char* pathQuitMenu = "UI/QuitMenu";

    // The menu, built from `path` under `layer` when it does not exist; null (logged) when
    // it cannot be built.
    UIMenu* Ensure(Ref<UIMenu>& menu, const char* path, const Ref<Transform>& layer);
    UIMenu* Build(const char* path, Transform* layer);
    // Builds the menu hidden when its layer and asset are there (errors wait for its show).
    void BuildHidden(Ref<UIMenu>& menu, const char* path);
    void ShowBuilt(Ref<UIMenu>& menu, const char* path, const Ref<Transform>& layer);
    void ShowEndOfLevel(Ref<UIMenu>& menu, const char* path);
    // The placed menu, or null with an error naming it.
    static UIMenu* Placed(const Ref<UIMenu>& menu, const char* typeName);
    // Every menu reference with its type name, in declaration order.
    std::vector<std::pair<const char*, const Ref<UIMenu>*>> Menus() const;

    Ref<Transform> parentUI1;
    Ref<Transform> parentUI2;
};
