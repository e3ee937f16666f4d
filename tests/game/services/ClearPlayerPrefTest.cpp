// ClearPlayerPref: the wipe-and-quit button's component.
#include <gtest/gtest.h>

#include "engine/base/Application.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/FrameLoop.h"
#include "game/services/ClearPlayerPref.h"
#include "tests/game/services/PrefsFixture.h"

namespace {
// Calls the component directly on a fresh object and checks both effects, the emptied preferences
// and the quit request, then checks that the registry can create it from its type name.
class ClearPlayerPrefTest : public PrefsTest {
protected:
};

TEST_F(ClearPlayerPrefTest, DeletesEveryEntryThenQuits) {
    PlayerPrefs::SetInt("curLevel", 12);
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::SetString("name", "player");
    auto* clear = GameObject::Create("ClearButton")->AddComponent<ClearPlayerPref>();
    // The flag has to start out false, or the check after the call would prove nothing.
    ASSERT_FALSE(Application::quitRequested());

    clear->clearAllPlayerPref();

    EXPECT_TRUE(PlayerPrefs::Entries().empty());
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(ClearPlayerPrefTest, AssetsCanCreateItByName) {
    auto component = ComponentRegistry::Create("ClearPlayerPref");
    // ASSERT ends the test here on null, before typeName is called through the pointer.
    ASSERT_NE(component, nullptr);
    EXPECT_STREQ(component->typeName(), "ClearPlayerPref");
}
}  // namespace
