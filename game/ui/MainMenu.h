// MainMenu: the home screen — the level reached in the running mode, the character in the
// chosen male skin, play, the mode switch, the skin shop, the settings and (in the draw mode)
// the level list. The rope mode stays locked below draw best level 15: its button then shows
// a notice for 2 s instead (a new press restarts the 2 s). The back key asks whether to quit in
// the desktop window (Application::offersQuit) and does nothing elsewhere.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "game/core/Mode.h"
#include "game/menukit/UIMenu.h"

class MainMenu : public UIMenu {
    LOODASH_COMPONENT("MainMenu")

public:
    static constexpr int kRopeModeUnlockLevel = 15;
    static constexpr float kNoticeSeconds = 2.0f;

    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Show() override;

    void PressedPlayBtn();
    void PressedSettingBtn();
    void PressedSkinBtn();
    void PressedRopeModeBtn();
    void PressedDrawModeBtn();
    void PressedLevelListBtn();

private:
    void Init();
    // Shows the decorations and buttons of `mode`.
    void ShowModeParts(Mode mode);
    void SwitchMode(Mode mode, SkeletonGraphic* character);
    // What play does once the screen is covered.
    void PlayWhileCovered();
    void ChangeSkin();
    void HideNoticeRopeMode();

    Ref<Text> levelTxt;
    Ref<SkeletonGraphic> characterDraw;
    Ref<SkeletonGraphic> characterRope;
    Ref<GameObject> noticeRopeMode;
    Ref<GameObject> lockRopeMode;
    Ref<GameObject> btnRopeMode;
    Ref<GameObject> btnDrawMode;
    Ref<GameObject> animDrawMode;
    Ref<GameObject> animRopeMode;
    Ref<GameObject> btnLevelList;
};
