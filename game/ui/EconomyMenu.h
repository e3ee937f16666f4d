// EconomyMenu: the coin counter. It shows the profile's balance and owns the one operation that
// moves coins, AddGold: ten coins burst out around a point, fly into the counter's coin icon,
// and the number counts to the new balance. The balance is stored when the count starts (as
// the first coin lands); the text follows only the counter's own counting. Every amount also
// goes to a running total: gains to TotalEarn, the size of spending to TotalSpend.
// The first counter to wake is the instance.
#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Text.h"

class EconomyMenu : public Behaviour {
    LOODASH_COMPONENT("EconomyMenu")

public:
    static constexpr int kFlyingCoins = 10;
    static constexpr float kBurstX = 100.75f;  // half-width of the burst around the origin
    static constexpr float kBurstY = 110.0f;
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kPopStagger = 0.05f;
    static constexpr float kFlyDelay = 0.15f;
    static constexpr float kFlySeconds = 0.25f;
    static constexpr float kStepSeconds = 0.02f;

    // The first counter that woke, or null when it is gone.
    static EconomyMenu* instance() { return instance_.get(); }

    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    // Changes the balance by `coinAdd` (negative to spend). With `tfOrigin` the coins fly from
    // around it and `callback` runs when the last one lands; without, the count starts at once
    // (the balance alone changes when the counter is inactive) and `callback` runs at once.
    void AddGold(int coinAdd, Transform* tfOrigin = nullptr,
                 std::function<void()> callback = nullptr);
    // Stores the new balance, then counts the text to it.
    Routine EffectCoinMoneyPanel(int coinAdd);
    void SetCoinTxt(int coin);

private:
    static inline Ref<EconomyMenu> instance_;

    void FlyCoin(int i, Vector3 origin, int coinAdd, const std::function<void()>& callback);
    void Land(GameObject* coin, int i, int coinAdd, const std::function<void()>& callback);
    // Counts on the counter when it is active, else changes the balance alone.
    void Apply(int coinAdd);

    Ref<Text> coinText;
    Ref<Transform> coinImg;
    Ref<GameObject> coinUITemplate;
};
