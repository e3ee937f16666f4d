// TrySkinMenu: the offer's show, and its two choices.
#include "game/ui/TrySkinMenu.h"

#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "game/core/UserConfig.h"
#include "game/ui/MenuServices.h"
#include "game/ui/MenuWiring.h"
#include "game/ui/SkinEquip.h"
#include "game/ui/WinMenu.h"

// Presents the skin that the profile holds as the current reward and settles the offer one way or
// the other. Show starts the backdrop fade and the delayed button, then dresses the character.
// Accept, reached through the rewarded ad, and PressedLoseIt both finish with EndCycle before the
// menu hides. The offer itself lives in UserConfig, where WinMenu writes it, so this menu keeps no
// copy.
LOODASH_REGISTER_COMPONENT(TrySkinMenu);

namespace {
// An index of -1 marks the absence of an offer. The type is checked as well because Accept casts
// it to eTypeCharacter.
bool HasOffer() {
    const UserConfig& profile = UserConfig::Instance();
    return profile.IdSkinReward() >= 0 &&
           (profile.TypeSkinReward() == 0 || profile.TypeSkinReward() == 1);
}
}  // namespace

void TrySkinMenu::Visit(FieldVisitor& v) {
    UIMenu::Visit(v);
    v("maleAnim", maleAnim);
    v("femaleAnim", femaleAnim);
    v("btnSkip", btnSkip);
    v("bg", bg);
}

void TrySkinMenu::Awake() {
    UIMenu::Awake();
    MenuWiring::BindButton(*this, "TrySkinBtn", [this] { PressedTrySkin(); });
    MenuWiring::BindButton(*this, "LoseItBtn", [this] { PressedLoseIt(); });
    // The key may turn the offer down only once the button could be pressed.
    MenuWiring::BindBackKey(*this, [this] {
        if (LoseItShown()) PressedLoseIt();
    });
}

void TrySkinMenu::Show() {
    UIMenu::Show();
    // The backdrop ends opaque: the win menu's buttons must not show through around the offer.
    if (bg) {
        Color clear = bg->color();
        clear.a = 0.0f;
        bg->SetColor(clear);
        Tweens::DOFade(bg.get(), kBackdropAlpha, kBackdropSeconds).SetEase(Ease::Linear);
    }
    PopInLoseIt();
    ShowOfferedCharacter();
}

// A button at scale 0 takes no press, so the delay keeps it out of reach.
void TrySkinMenu::PopInLoseIt() {
    if (!btnSkip) return;
    btnSkip->SetLocalScale(Vector3::zero());
    // The button stays at scale 0 for 3 s and reaches full size at 3.2 s. LoseItShown reads this
    // same scale, so the back key opens up together with the button.
    Tweens::DOScale(btnSkip.get(), Vector3::one(), kLoseItPopSeconds)
        .SetEase(Ease::OutBack)
        .SetDelay(kLoseItDelaySeconds);
}

bool TrySkinMenu::LoseItShown() const {
    // With no button set there is nothing to wait for, so the back key works at once.
    return !btnSkip || btnSkip->localScale().x > 0.0f;
}

void TrySkinMenu::ShowOfferedCharacter() {
    const UserConfig& profile = UserConfig::Instance();
    const bool male = profile.TypeSkinReward() == 0;
    if (maleAnim) maleAnim->gameObject()->SetActive(male);
    if (femaleAnim) femaleAnim->gameObject()->SetActive(!male);
    // One of the two characters is shown even without an offer, but dressing it needs a valid type
    // and index.
    if (HasOffer())
        MenuServices::WearSkin(male ? maleAnim.get() : femaleAnim.get(), profile.TypeSkinReward(),
                               profile.IdSkinReward());
}

void TrySkinMenu::PressedTrySkin() {
    MenuServices::ShowRewarded("TrySkin", [this] { Accept(); });
}

// Without a skin on offer there is nothing to grant; the offer just closes.
void TrySkinMenu::Accept() {
    UserConfig& profile = UserConfig::Instance();
    if (HasOffer()) {
        const auto type = static_cast<eTypeCharacter>(profile.TypeSkinReward());
        const int index = profile.IdSkinReward();
        // The skin may have been unlocked in the shop since it was put on offer; then it only
        // needs equipping.
        if (!profile.HasSkin(type, index)) profile.UnLockSkin(type, index);
        SkinEquip::Equip(type, index);
    } else {
        Debug::LogError("TrySkinMenu: no skin is on offer");
    }
    // This has to follow the reading of the offer, since it may set the stored index to -1.
    EndCycle();
    UIMenu::Hide();
}

void TrySkinMenu::PressedLoseIt() {
    EndCycle();
    UIMenu::Hide();
}

void TrySkinMenu::EndCycle() {
    UserConfig& profile = UserConfig::Instance();
    // Only a complete cycle is reset. At a lower count the wins and the chosen skin stay, so the
    // bar carries on from there after the next win.
    if (profile.AmountPlay() != WinMenu::kWinsPerReward) return;
    profile.SetAmountPlay(0);
    profile.SetIdSkinReward(-1);
}
