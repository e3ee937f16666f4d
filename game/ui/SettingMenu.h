// SettingMenu: the pop-up over the main menu with the music, sound and vibration toggles. Each
// toggle flips the profile's flag at once (music also tells the sound manager through
// "ChangeMusic"); closing it brings the main menu back, refreshed.
#pragma once

#include "game/menukit/PopupMenu.h"

class SettingMenu : public PopupMenu {
    LOODASH_COMPONENT("SettingMenu")

public:
    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void Show() override;
    void Hide() override;

    void PressedBackBtn();
    void PressedMusicBtn();
    void PressedSoundBtn();
    void PressedVibrateBtn();

private:
    void SetStateMusic();
    void SetStateSound();
    void SetStateVibrate();

    Ref<GameObject> onMusic;
    Ref<GameObject> offMusic;
    Ref<GameObject> onSound;
    Ref<GameObject> offSound;
    Ref<GameObject> onVibrate;
    Ref<GameObject> offVibrate;
};
