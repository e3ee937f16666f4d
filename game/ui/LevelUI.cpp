// LevelUI: the entry's pop-in, lock and press.
#include "game/ui/LevelUI.h"

#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/UserConfig.h"
#include "game/menukit/UIManager.h"
#include "game/ui/MenuServices.h"

// Presents one level of the list and starts it when pressed. Start hooks up the button once, while
// Init may run many times as the tile is reused for other levels. A press on an open tile fades,
// and PlayLevel then acts on whatever level the last Init stored.
LOODASH_REGISTER_COMPONENT(LevelUI);

void LevelUI::Visit(FieldVisitor& v) {
    v("level", level);
    v("levelTxt", levelTxt);
    v("lockObj", lockObj);
    v("bestObj", bestObj);
    v.state("isLock", isLock);
    v.state("animatedButton", animatedButton);
}

void LevelUI::Start() {
    animatedButton = gameObject()->GetComponent<AnimatedButton>();
    if (animatedButton)
        animatedButton->onClick().AddListener([this] { PressedLevelBtn(); });
    else
        Debug::LogError("level entry '" + gameObject()->name() + "' has no AnimatedButton");
}

void LevelUI::Init(int level) {
    this->level = level;
    // A quick page turn can arrive while the previous pop-in is still waiting or running; left
    // alive, it would drive the same scale as the new one.
    TweenManager::KillTweensOf(transform());
    transform()->SetLocalScale(Vector3::zero());
    // The delay follows the place on the page: level 11 gives 10 % 10 = 0 and starts at once,
    // level 20 waits 0.9 s and is in at 1.4 s.
    Tweens::DOScale(transform(), Vector3::one(), kPopSeconds)
        .SetEase(Ease::OutBack)
        .SetDelay(static_cast<float>((level - 1) % 10) * kStaggerSeconds);
    if (levelTxt) levelTxt->SetText(std::to_string(level));
    const int best = UserConfig::Instance().BestLevel();
    // With a best level of 12, tile 12 is open and marked, and tile 13 is locked.
    isLock = best < level;
    if (lockObj) lockObj->SetActive(isLock);
    if (bestObj) bestObj->SetActive(best == level);
}

void LevelUI::PressedLevelBtn() {
    if (isLock) return;
    MenuServices::Fade([this] { PlayLevel(); });
}

// The list only offers draw levels, and the main menu offers it only in the draw mode.
void LevelUI::PlayLevel() {
    UIManager* manager = UIManager::Instance();
    // LoadLevel takes no level number, so the choice has to be in the profile before the call.
    UserConfig::Instance().SetCurLevel(level);
    GameManager::Instance()->LoadLevel();
    if (manager->levelMenu) manager->levelMenu->Hide();
    if (manager->mainMenu) manager->mainMenu->Hide();
    manager->ShowIngameMenu();
}
