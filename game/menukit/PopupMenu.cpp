// PopupMenu: the shared pop-in and pop-out tweens.
#include "game/menukit/PopupMenu.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"

void PopupMenu::Visit(FieldVisitor& v) {
    UIMenu::Visit(v);
    v("popup", popup);
    v("bg", bg);
    v.state("closing", closing);
}

// A show during the shrink takes over from it, so the old exit cannot deactivate the menu.
void PopupMenu::PopIn() {
    closing = false;
    TweenManager::KillTweensOf(popup.get());
    TweenManager::KillTweensOf(bg.get());
    if (bg) {
        bg->SetColor(Color(0, 0, 0, 0));
        Tweens::DOFade(bg.get(), kDimAlpha, kFadeInSeconds).SetEase(Ease::Linear);
    }
    if (popup) {
        popup->SetLocalScale(Vector3::zero());
        Tweens::DOScale(popup.get(), Vector3::one(), kInSeconds).SetEase(Ease::OutBack);
    }
}

void PopupMenu::PopOut(std::function<void()> then) {
    if (closing) return;
    closing = true;
    auto close = [this, then = std::move(then)] {
        gameObject()->SetActive(false);
        if (then) then();
    };
    if (bg) Tweens::DOFade(bg.get(), 0.0f, kFadeOutSeconds).SetEase(Ease::Linear);
    if (!popup) {
        close();
        return;
    }
    Tweens::DOScale(popup.get(), Vector3::zero(), kOutSeconds)
        .SetEase(Ease::InBack)
        .OnComplete(std::move(close));
}
