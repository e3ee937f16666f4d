// OrderPreference: whether the ordered content changed since the last Renew.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Debug.h"
#include "game/services/OrderPreference.h"
#include "tests/game/services/PrefsFixture.h"

namespace {
// Changes a text, asks whether it counts as new and renews it. The order function reads the
// fixture's content on each call, so a test only assigns content to change what the preference
// compares with the text stored by the last Renew.
class OrderPreferenceTest : public PrefsTest {
protected:
    std::string content = "skin1,skin2";
    OrderPreference order{[this] { return content; }, "shopOrder"};
};

TEST_F(OrderPreferenceTest, NewUntilRenewedAndAgainOnceTheContentChanges) {
    EXPECT_TRUE(order.hasNew());
    order.Renew();
    EXPECT_FALSE(order.hasNew());
    content = "skin1,skin2,skin3";
    EXPECT_TRUE(order.hasNew());
    order.Renew();
    EXPECT_FALSE(order.hasNew());
}

TEST_F(OrderPreferenceTest, RenewStoresTheTextAndFlushes) {
    order.Renew();
    EXPECT_EQ(PlayerPrefs::GetString("shopOrder"), "skin1,skin2");
    EXPECT_EQ(saves, 1);
}

TEST_F(OrderPreferenceTest, ComparesTextsOrdinally) {
    order.Renew();
    // Differs only in the case of the first letter.
    content = "Skin1,skin2";
    EXPECT_TRUE(order.hasNew());
}

// An entry that was never stored must stay distinct from a stored empty text, or the first check
// would say nothing is new.
TEST_F(OrderPreferenceTest, EmptyContentIsStillNewBeforeTheFirstRenew) {
    content = "";
    EXPECT_TRUE(order.hasNew());
    order.Renew();
    EXPECT_FALSE(order.hasNew());
}

TEST_F(OrderPreferenceTest, MissingOrderFunctionIsAnErrorNotACrash) {
    Debug::Clear();
    OrderPreference broken(nullptr, "broken");
    // Without a function the answer is still "new", and the error names the key.
    EXPECT_TRUE(broken.hasNew());
    EXPECT_THAT(Debug::errors(), ::testing::Contains(::testing::HasSubstr("'broken'")));
    Debug::Clear();
}
}  // namespace
