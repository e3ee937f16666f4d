// LevelUI: one entry of the level list — a draw level's number, locked beyond the best level
// reached and marked at the best level itself. Each (re)initialisation pops it in, 0.1 s
// after the entry before it on its page. Pressing an open entry plays that draw level: the
// list and the main menu give way to the in-game bar.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBehaviour.h"
#include "game/menukit/AnimatedButton.h"

class LevelUI : public UIBehaviour {
    LOODASH_COMPONENT("LevelUI")

public:
    static constexpr float kPopSeconds = 0.5f;
    static constexpr float kStaggerSeconds = 0.1f;

    void Visit(FieldVisitor& v) override;
    void Start() override;

    void Init(int level);
    void PressedLevelBtn();

    bool isLocked() const { return isLock; }
    bool isBest() const { return bestObj && bestObj->activeSelf(); }
    int Level() const { return level; }

private:
    void PlayLevel();

    int level = 0;
    Ref<Text> levelTxt;
    Ref<GameObject> lockObj;
    Ref<GameObject> bestObj;
    bool isLock = false;
    Ref<AnimatedButton> animatedButton;
};
