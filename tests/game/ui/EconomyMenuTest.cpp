// The coin counter of the game scene: AddGold's flying coins and counting steps with their
// timings, spending with and without the counter on screen, the running totals, and the
// faults it guards against (no coin template, overlapping counts).
#include <string>
#include <vector>

#include "engine/base/Time.h"
#include "game/ui/EconomyMenu.h"
#include "tests/game/ui/MenuFixture.h"

// Drives the coin counter in 5 ms frames and compares what it shows with the balance stored in
// UserConfig. StartWith sets both to the same amount and notes the time, the test calls AddGold,
// and Watch collects the text changes with their times since StartWith, which Steps turns into
// differences. Balance and text are checked separately because they may change at different
// moments. EconomyCountTest reuses these helpers for amounts added without an origin.
class EconomyMenuTest : public MenuTest {
protected:
    static constexpr float kDt = 0.005f;  // fine frames, so the timings can be read off

    struct Change {
        float at;  // seconds after the call
        int value;
    };

    void SetUp() override {
        MenuTest::SetUp();
        counter = EconomyMenu::instance();
        ASSERT_NE(counter, nullptr);
        origin = Active("PlayBtn")->transform();
    }

    std::string Shown() const { return TextOf("CoinTxt")->text(); }
    // Searches below the counter itself and not the whole scene, so the text can be read while the
    // counter is inactive.
    Text* TextOf(const std::string& name) const {
        return MenuWiring::FindChild(counter->transform(), name)->GetComponent<Text>();
    }
    // Runs `seconds` of fine frames, noting each change of the counter's text.
    std::vector<Change> Watch(float seconds) {
        std::vector<Change> changes;
        std::string last = Shown();
        for (float t = 0; t < seconds; t += kDt) {
            Frames(1, kDt);
            // The text is compared once per frame, so two steps within one frame would be recorded
            // as one. Steps 0.02 s apart are about four frames away from each other.
            if (Shown() != last) changes.push_back({Time::time() - calledAt, std::stoi(Shown())});
            last = Shown();
        }
        return changes;
    }
    // Notes the starting time too, so AddGold has to follow with no frame in between, or the
    // measured times come out late.
    void StartWith(int balance) {
        UserConfig::Instance().SetCoin(balance);
        counter->SetCoinTxt(balance);
        calledAt = Time::time();
    }
    // Moves `from` along as it goes: from 40, the shown values 42, 44 and 51 give 2, 2 and 7.
    static std::vector<int> Steps(int from, const std::vector<Change>& changes) {
        std::vector<int> steps;
        for (const Change& change : changes) {
            steps.push_back(change.value - from);
            from = change.value;
        }
        return steps;
    }

    EconomyMenu* counter = nullptr;
    Transform* origin = nullptr;
    float calledAt = 0;
};

TEST_F(EconomyMenuTest, TwentyFiveFromAnOriginCountsInTenthsOnceTheFirstCoinLands) {
    StartWith(40);
    float calledBackAt = -1;
    counter->AddGold(25, origin, [&] { calledBackAt = Time::time() - calledAt; });
    Frames(static_cast<int>(0.55f / kDt), kDt);
    EXPECT_EQ(UserConfig::Instance().Coin(), 40) << "no coin has landed yet";
    std::vector<Change> changes = Watch(0.7f);

    // 25 / 10 gives 2 per step: nine steps bring 40 to 58, and the tenth adds the remaining 7 to
    // reach 65.
    EXPECT_EQ(Steps(40, changes), (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 7}));
    ASSERT_EQ(changes.size(), 10u);
    EXPECT_NEAR(changes.front().at, 0.62f, 0.011f);
    for (size_t k = 1; k < changes.size(); ++k)
        EXPECT_NEAR(changes[k].at - changes[k - 1].at, 0.02f, 0.006f) << "step " << k;
    // The last step falls near 0.80 s, so the callback comes about a quarter of a second after the
    // text has stopped.
    EXPECT_NEAR(calledBackAt, 1.05f, 0.011f);
    EXPECT_EQ(UserConfig::Instance().Coin(), 65);
}

TEST_F(EconomyMenuTest, TheFlyingCoinsAreNamedInOrderAndGoBackToThePool) {
    StartWith(0);
    counter->AddGold(10, origin);
    Frames(1, kDt);
    Vector3 from = origin->position();
    for (int i = 1; i <= EconomyMenu::kFlyingCoins; ++i) {
        GameObject* coin = MenuWiring::FindChild(counter->transform(), std::to_string(i));
        ASSERT_NE(coin, nullptr) << "coin " << i;
        EXPECT_TRUE(coin->activeSelf());
        EXPECT_LE(std::abs(coin->transform()->position().x - from.x), EconomyMenu::kBurstX);
        EXPECT_LE(std::abs(coin->transform()->position().y - from.y), EconomyMenu::kBurstY);
    }
    Watch(1.1f);
    for (int i = 1; i <= EconomyMenu::kFlyingCoins; ++i)
        EXPECT_FALSE(MenuWiring::FindChild(counter->transform(), std::to_string(i))->activeSelf());
}

// An amount and the text steps expected for it. Below ten the text moves by 1 per step. From ten
// up it takes ten steps of a tenth, rounded towards zero, and the last one also takes the
// remainder, so -25 gives nine times -2 and then -7.
struct CountCase {
    int amount;
    std::vector<int> steps;
};

// Stable test names and values ("minus7", "-7") for the test list: the default print of the
// struct shows its vector's addresses, which change from run to run.
void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.amount;
}

// googletest accepts only letters, digits and underscores in these names, so the sign is spelt
// out: -7 becomes minus7 and 0 becomes plus0.
std::string AmountName(const ::testing::TestParamInfo<CountCase>& info) {
    const int amount = info.param.amount;
    return (amount < 0 ? "minus" : "plus") + std::to_string(std::abs(amount));
}

class EconomyCountTest : public EconomyMenuTest, public ::testing::WithParamInterface<CountCase> {};

// Without an origin the balance changes at once and the text counts from the first 0.02 s.
TEST_P(EconomyCountTest, WithoutAnOriginTheBalanceChangesAtOnceAndTheTextCounts) {
    const CountCase& c = GetParam();
    StartWith(100);
    counter->AddGold(c.amount);
    EXPECT_EQ(UserConfig::Instance().Coin(), 100 + c.amount);
    std::vector<Change> changes = Watch(0.3f);
    EXPECT_EQ(Steps(100, changes), c.steps);
    // The amount 0 yields no change, and front() must not be called on an empty vector.
    if (!changes.empty()) {
        EXPECT_NEAR(changes.front().at, 0.02f, 0.006f);
    }
    EXPECT_EQ(Shown(), std::to_string(100 + c.amount));
}

INSTANTIATE_TEST_SUITE_P(Amounts, EconomyCountTest,
                         ::testing::Values(CountCase{-7, {-1, -1, -1, -1, -1, -1, -1}},
                                           CountCase{-25, {-2, -2, -2, -2, -2, -2, -2, -2, -2, -7}},
                                           CountCase{9, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
                                           CountCase{10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
                                           CountCase{0, {}}),
                         AmountName);

TEST_F(EconomyMenuTest, GainsGoToTotalEarnAndSpendingToTotalSpend) {
    StartWith(50);
    counter->AddGold(25);
    counter->AddGold(-7);
    counter->AddGold(0);
    UserConfig& profile = UserConfig::Instance();
    // The 50 from StartWith is a set balance and must not count as earned.
    EXPECT_EQ(profile.TotalEarn(), 25);
    EXPECT_EQ(profile.TotalSpend(), 7);
    EXPECT_EQ(profile.Coin(), 68);
}

TEST_F(EconomyMenuTest, AnInactiveCounterChangesTheBalanceAndTotalsButNotItsText) {
    StartWith(30);
    counter->gameObject()->SetActive(false);
    bool calledBack = false;
    counter->AddGold(-12, nullptr, [&] { calledBack = true; });
    EXPECT_EQ(UserConfig::Instance().Coin(), 18);
    EXPECT_EQ(UserConfig::Instance().TotalSpend(), 12);
    // Checked before any frame runs: with no count to wait for, the callback is due during the
    // call itself.
    EXPECT_TRUE(calledBack);
    Watch(0.3f);
    EXPECT_EQ(Shown(), "30");
}

TEST_F(EconomyMenuTest, CoinsInFlightWhenTheCounterGoesAwayStillPayTheBalance) {
    StartWith(5);
    counter->AddGold(20, origin);
    // At about 0.3 s no coin has landed yet, so the whole 20 is still owed when the counter is
    // switched off.
    Frames(static_cast<int>(0.3f / kDt), kDt);
    counter->gameObject()->SetActive(false);
    Watch(1.0f);
    EXPECT_EQ(UserConfig::Instance().Coin(), 25);
    EXPECT_EQ(UserConfig::Instance().TotalEarn(), 20);
}

TEST_F(EconomyMenuTest, WithoutACoinTemplateTheAmountIsCountedAtOnceAndTheErrorNamesIt) {
    // A counter built in code has no coin template assigned. Balance and callback must then come
    // at once, although an origin is given.
    auto* bare =
        GameObject::Create("BareCounter", counter->transform())->AddComponent<EconomyMenu>();
    StartWith(10);
    bool calledBack = false;
    bare->AddGold(15, origin, [&] { calledBack = true; });
    EXPECT_TRUE(AnyErrorMentions("coinUITemplate"));
    EXPECT_EQ(UserConfig::Instance().Coin(), 25);
    EXPECT_TRUE(calledBack);
}

// A short count started during a long one must not leave the long one's end on screen.
TEST_F(EconomyMenuTest, OverlappingCountsEndOnTheStoredBalance) {
    StartWith(0);
    counter->AddGold(25);
    // At 0.05 s the first count has made two of its ten steps. The second needs about 0.06 s while
    // the first would run until 0.2 s, so a first count left running could write 25 last.
    Frames(static_cast<int>(0.05f / kDt), kDt);
    counter->AddGold(3);
    Watch(0.5f);
    EXPECT_EQ(Shown(), "28");
}

TEST_F(EconomyMenuTest, ALaterCounterShowsTheBalanceButDoesNotReplaceTheInstance) {
    UserConfig::Instance().SetCoin(120);
    GameObject* copy = Instantiate(counter->gameObject(), counter->transform()->parent());
    Frames(1);
    EXPECT_EQ(EconomyMenu::instance(), counter);
    EXPECT_EQ(MenuWiring::FindChild(copy->transform(), "CoinTxt")->GetComponent<Text>()->text(),
              "120");
}
