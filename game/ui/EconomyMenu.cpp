// EconomyMenu: the flying coins, the counting routine and the running totals.
#include "game/ui/EconomyMenu.h"

#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/base/Random.h"
#include "engine/pool/ObjectPool.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/UserConfig.h"
#include "game/ui/MenuServices.h"

// Changes the profile's coin balance and animates the change. AddGold either applies the amount
// directly or sends out pooled coins, each passing through FlyCoin and Land, with the first
// landing calling Apply. Apply starts the counting coroutine on an active counter and otherwise
// writes the profile alone. Either way RecordTotals and the balance change run once per applied
// amount.
LOODASH_REGISTER_COMPONENT(EconomyMenu);

namespace {
// What each counting step adds: up to nine single coins, or ten tenths with the rest last.
std::vector<int> CountSteps(int coinAdd) {
    int size = coinAdd < 0 ? -coinAdd : coinAdd;
    // An amount of 0 gives no steps, so the text is left alone.
    if (size <= 9) return std::vector<int>(size, coinAdd < 0 ? -1 : 1);
    std::vector<int> steps(10, coinAdd / 10);
    // The last step takes the rest of the integer division: 25 gives nine steps of 2 and one of 7,
    // -25 nine of -2 and one of -7.
    steps.back() = coinAdd - 9 * (coinAdd / 10);
    return steps;
}

void RecordTotals(int coinAdd) {
    UserConfig& profile = UserConfig::Instance();
    if (coinAdd > 0) profile.SetTotalEarn(profile.TotalEarn() + coinAdd);
    // Subtracting the negative amount raises the total: -30 adds 30.
    if (coinAdd < 0) profile.SetTotalSpend(profile.TotalSpend() - coinAdd);
}
}  // namespace

void EconomyMenu::Visit(FieldVisitor& v) {
    v("coinText", coinText);
    v("coinImg", coinImg);
    v("coinUITemplate", coinUITemplate);
}

void EconomyMenu::Awake() {
    // A later counter takes over only if it wakes after the first is gone.
    if (!instance_) instance_ = this;
    if (!coinText) Debug::LogError("EconomyMenu on '" + name() + "' has no coinText");
}

void EconomyMenu::Start() {
    SetCoinTxt(UserConfig::Instance().Coin());
}

void EconomyMenu::AddGold(int coinAdd, Transform* tfOrigin, std::function<void()> callback) {
    if (tfOrigin && !coinUITemplate) {
        // Without coins to fly the amount would never land: count it at once instead.
        Debug::LogError("EconomyMenu on '" + name() + "' has no coinUITemplate to fly");
        // Clearing the origin leads into the direct path below.
        tfOrigin = nullptr;
    }
    if (!tfOrigin) {
        Apply(coinAdd);
        if (callback) callback();
        return;
    }
    // Copied once, so all coins burst around the same point even if the origin moves.
    Vector3 origin = tfOrigin->position();
    for (int i = 0; i < kFlyingCoins; ++i)
        FlyCoin(i, origin, coinAdd, callback);
}

// Pops up around the origin, then flies to the coin icon.
void EconomyMenu::FlyCoin(int i, Vector3 origin, int coinAdd,
                          const std::function<void()>& callback) {
    GameObject* coin = ObjectPool::Spawn(coinUITemplate.get(), transform());
    if (!coin) return;
    Transform* placed = coin->transform();
    placed->SetPosition({Random::Range(origin.x - kBurstX, origin.x + kBurstX),
                         Random::Range(origin.y - kBurstY, origin.y + kBurstY),
                         transform()->position().z});
    // The pop grows from zero, which also hides the coin until its staggered delay has passed.
    placed->SetLocalScale(Vector3::zero());
    coin->SetName(std::to_string(i + 1));
    Ref<GameObject> flying = coin;
    Tweens::DOScale(placed, Vector3::one(), kPopSeconds)
        .SetEase(Ease::OutBack)
        .SetDelay(static_cast<float>(i) * kPopStagger)
        .OnComplete([this, flying, i, coinAdd, callback] {
            // Without an icon the coins fly to the counter itself. The position is read when the
            // pop ends, not at the spawn.
            Transform* target = coinImg ? coinImg.get() : transform();
            Tweens::DOMove(flying->transform(), target->position(), kFlySeconds)
                .SetEase(Ease::Linear)
                .SetDelay(kFlyDelay)
                .OnComplete([this, flying, i, coinAdd, callback] {
                    Land(flying.get(), i, coinAdd, callback);
                });
        });
}

// The first coin starts the count, the last one runs the callback.
void EconomyMenu::Land(GameObject* coin, int i, int coinAdd,
                       const std::function<void()>& callback) {
    MenuServices::PlaySound("Coin");
    ObjectPool::Despawn(coin);
    // Coin 0 has no stagger and lands after about 0.2 + 0.15 + 0.25 = 0.6 s; coin 9 follows 0.45 s
    // later.
    if (i == 0) Apply(coinAdd);
    if (i == kFlyingCoins - 1 && callback) callback();
}

void EconomyMenu::Apply(int coinAdd) {
    // An inactive counter skips the coroutine, so its text keeps the old number.
    if (gameObject()->activeInHierarchy()) {
        StartCoroutine(EffectCoinMoneyPanel(coinAdd));
        return;
    }
    RecordTotals(coinAdd);
    UserConfig& profile = UserConfig::Instance();
    profile.SetCoin(profile.Coin() + coinAdd);
}

Routine EconomyMenu::EffectCoinMoneyPanel(int coinAdd) {
    RecordTotals(coinAdd);
    int shown = UserConfig::Instance().Coin();
    // The full amount is stored before the first wait, so a count that is cut short affects only
    // the text.
    UserConfig::Instance().SetCoin(shown + coinAdd);
    std::vector<int> steps = CountSteps(coinAdd);
    for (size_t k = 0; k < steps.size(); ++k) {
        co_await Seconds{kStepSeconds};
        // From 100, adding 25 shows 102, 104 and so on to 118, then 125.
        shown += steps[k];
        // The last step shows the stored balance, which also covers counts that overlapped.
        SetCoinTxt(k + 1 == steps.size() ? UserConfig::Instance().Coin() : shown);
    }
}

void EconomyMenu::SetCoinTxt(int coin) {
    if (coinText) coinText->SetText(std::to_string(coin));
}
