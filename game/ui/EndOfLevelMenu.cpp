// EndOfLevelMenu: the shared pop-in and the shared exits of the win and lose menus.
#include "game/ui/EndOfLevelMenu.h"

#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/menukit/UIManager.h"
#include "game/ui/MenuServices.h"
#include "game/ui/MenuWiring.h"

// Scales the parts of a finished level's screen in from nothing and carries the player out of it.
// PopIn is meant to run from a subclass's Show, and PlayCurrentLevel from inside a fade that the
// subclass has started, whereas PressedBackBtn starts its own fade. The parts are optional
// references, so PopIn tests each one before it touches it.
void EndOfLevelMenu::Visit(FieldVisitor& v) {
    UIMenu::Visit(v);
    v("content", content);
    v("nextBtn", nextBtn);
    v("replayBtn", replayBtn);
    v("title", title);
    v("backBtn", backBtn);
}

void EndOfLevelMenu::Awake() {
    UIMenu::Awake();
    MenuWiring::BindButton(*this, "BackBtn", [this] { PressedBackBtn(); });
    MenuWiring::BindBackKey(*this, [this] { PressedBackBtn(); });
}

void EndOfLevelMenu::Hide() {
    UIMenu::Hide();
    gameObject()->SetActive(false);
}

void EndOfLevelMenu::PopIn() {
    for (const Ref<Transform>* part : {&content, &nextBtn, &replayBtn, &backBtn})
        if (*part) (*part)->SetLocalScale(Vector3::zero());
    if (title) title->SetActive(false);
    // The title is revealed by the panel's completion callback alone. The callback holds its own
    // copy of the reference and so does not depend on this menu.
    if (content)
        Tweens::DOScale(content.get(), Vector3::one(), kPopSeconds)
            .SetEase(Ease::OutBack)
            .OnComplete([title = title] {
                if (title) title->SetActive(true);
            });
    const std::pair<const Ref<Transform>*, float> delayed[] = {
        {&nextBtn, 0.25f}, {&replayBtn, 0.3f}, {&backBtn, 0.5f}};
    // The panel lands at 0.25 s, just as the next button starts; home starts at 0.5 s and is in at
    // 0.5 + 0.25 = 0.75 s.
    for (auto [part, delay] : delayed)
        if (*part)
            Tweens::DOScale(part->get(), Vector3::one(), kPopSeconds)
                .SetEase(Ease::OutBack)
                .SetDelay(delay);
}

void EndOfLevelMenu::PressedBackBtn() {
    MenuServices::Fade([this] {
        gameObject()->SetActive(false);
        GameManager::Instance()->RecycleLevel();
        UIManager::Instance()->ShowMainMenu();
    });
}

void EndOfLevelMenu::PlayCurrentLevel() {
    gameObject()->SetActive(false);
    UIManager::Instance()->ShowIngameMenu();
    GameManager::Instance()->LoadLevel();
}
