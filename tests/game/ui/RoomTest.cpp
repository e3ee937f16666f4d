// The room decoration: the shipped decoration menu and room catalogue, a room with objects 0
// and 2 unlocked, unlocking an object by hand, the buttons that do nothing yet, and rooms
// whose views or locks are missing.
#include <string>

#include "engine/skeleton/SkeletonGraphic.h"
#include "game/core/RoomCatalog.h"
#include "game/ui/DecorMenu.h"
#include "tests/game/ui/MenuFixture.h"

// Runs the decoration menu against the profile: a test stores unlocks, OpenDecorMenu spawns and
// shows the menu, and the checks find parts by name inside a room's card. Show is the moment the
// profile is read, so unlocks stored later need another Show, while PressedUnlockObj changes the
// view alone. The missing-parts test skips the menu and fills a bare Room by hand. The catalogue
// test compares the shipped prices with the rooms of the open menu.
class RoomTest : public MenuTest {
protected:
    void OpenDecorMenu() {
        GameObject* built = Spawn("UI/DecorMenu");
        ASSERT_NE(built, nullptr);
        built->transform()->SetParent(GameObject::Find("parentUI1")->transform(), false);
        menu = built->GetComponent<DecorMenu>();
        menu->Show();
        Frames(1);
    }
    // The card is found first because names such as "Decor1" repeat in each room. Null means that
    // either the card or the part is missing.
    GameObject* Part(int room, const std::string& name) const {
        GameObject* card = MenuWiring::FindChild(menu->transform(), "Room" + std::to_string(room));
        return card ? MenuWiring::FindChild(card->transform(), name) : nullptr;
    }
    // Counts a part under an inactive parent as hidden, and a missing part too, so false alone
    // does not tell these cases apart.
    bool Shown(int room, const std::string& name) const {
        GameObject* part = Part(room, name);
        return part && part->activeInHierarchy();
    }
    // The animation playing on track 0 and the one queued after it ("" for none).
    std::pair<std::string, std::string> Tracks(int room, int object) const {
        // The room and object must exist in the menu, as the view is used without a null check.
        auto* view = Part(room, "Decor" + std::to_string(object))->GetComponent<SkeletonGraphic>();
        auto entry = view->state().GetCurrent(0);
        if (!entry) return {"", ""};
        return {entry->animation().name, entry->next() ? entry->next()->animation().name : ""};
    }

    DecorMenu* menu = nullptr;
};

TEST_F(RoomTest, ARoomWithObjectsZeroAndTwoUnlockedShowsThemAppearingAndLocksTheRest) {
    // Both unlocks have to be stored before the menu opens, because Show takes them from the
    // profile.
    UserConfig::Instance().UnlockObjRoom(0, 0);
    UserConfig::Instance().UnlockObjRoom(0, 2);
    OpenDecorMenu();
    for (int k : {0, 2}) {
        EXPECT_TRUE(Shown(0, "Decor" + std::to_string(k))) << k;
        EXPECT_FALSE(Shown(0, "Lock" + std::to_string(k))) << k;
        // "appear" must be current with "idle" queued behind it, which shows that the reveal was
        // started and has not yet run out.
        EXPECT_EQ(Tracks(0, k), std::make_pair(std::string("appear"), std::string("idle")));
    }
    EXPECT_FALSE(Shown(0, "Decor1"));
    EXPECT_TRUE(Shown(0, "Lock1"));
    for (int room : {1, 2})
        for (int k = 0; k < 3; ++k) {
            EXPECT_FALSE(Shown(room, "Decor" + std::to_string(k))) << room << "/" << k;
            EXPECT_TRUE(Shown(room, "Lock" + std::to_string(k))) << room << "/" << k;
        }
    Frames(40);  // "appear" is over: "idle" plays, once
    // The entry is fetched after the wait because the queued "idle" is a different entry from the
    // "appear" that was current before.
    auto idle = Part(0, "Decor0")->GetComponent<SkeletonGraphic>()->state().GetCurrent(0);
    EXPECT_EQ(idle->animation().name, "idle");
    EXPECT_FALSE(idle->loop);
    // The streamed front() is evaluated only if the expectation fails, which means the list has at
    // least one entry to read.
    EXPECT_TRUE(Debug::errors().empty()) << Debug::errors().front();
}

TEST_F(RoomTest, UnlockingAnObjectByHandRevealsItWithoutTouchingProfileOrBalance) {
    OpenDecorMenu();
    // A known balance makes a charge visible: after the unlock it must still be exactly 500.
    UserConfig::Instance().SetCoin(500);
    menu->Rooms()[1].PressedUnlockObj(1);
    EXPECT_TRUE(Shown(1, "Decor1"));
    EXPECT_FALSE(Shown(1, "Lock1"));
    EXPECT_EQ(Tracks(1, 1), std::make_pair(std::string("appear"), std::string("idle")));
    EXPECT_FALSE(UserConfig::Instance().HasUnlockObjRoom(1, 1));
    EXPECT_EQ(UserConfig::Instance().Coin(), 500);

    // Objects count from 0 to 2, so 3 is the first index past the end; it must be reported as an
    // error.
    menu->Rooms()[1].PressedUnlockObj(3);
    EXPECT_TRUE(AnyErrorMentions("room 1 has no decoration object 3"));
}

TEST_F(RoomTest, NavigationAndBonusDoNothingWhileCloseAndBackHideTheMenu) {
    OpenDecorMenu();
    for (const char* button : {"NextBtn", "PrevBtn", "BonusBtn"}) {
        Click(button);
        EXPECT_TRUE(menu->gameObject()->activeSelf()) << button;
        EXPECT_TRUE(MenuWiring::FindChild(menu->transform(), "Room0")->activeInHierarchy())
            << button;
    }
    Click("CloseBtn");
    EXPECT_FALSE(menu->gameObject()->activeSelf());

    // Stored while the menu is hidden, so the object can appear only if the second Show reads the
    // profile afresh.
    UserConfig::Instance().UnlockObjRoom(2, 1);
    menu->Show();
    EXPECT_TRUE(Shown(2, "Decor1")) << "a new show reads the profile again";
    PressBack();
    EXPECT_FALSE(menu->gameObject()->activeSelf());
}

TEST_F(RoomTest, MissingViewsAndLocksAreReportedAndSkipped) {
    UserConfig::Instance().UnlockObjRoom(2, 0);
    Room room;
    room.ID = 2;
    GameObject* view = GameObject::Create("View0");
    // Object 0 has a view and an unlock but no lock picture, while object 1 has a null view. One
    // Show must report both gaps and still leave the first view active.
    room.skeletonGraphics = {view->AddComponent<SkeletonGraphic>(), nullptr};
    room.Show();
    EXPECT_TRUE(view->activeSelf());
    EXPECT_TRUE(AnyErrorMentions("room 2 has no lock for decoration object 0"));
    EXPECT_TRUE(AnyErrorMentions("room 2 has no skeleton view for decoration object 1"));
}

TEST_F(RoomTest, TheCatalogueHasAPriceForEveryObjectOfTheThreeRooms) {
    OpenDecorMenu();
    // The menu is already built at this point; the root is switched and the resources cleared so
    // that the catalogue is loaded from the shipped assets.
    AssetPaths::SetRoot(shippedRoot);
    Resources::Clear();
    GameObject* asset = Resources::LoadPrefab("Data/RoomCatalog");
    ASSERT_NE(asset, nullptr);
    const auto& rooms = asset->GetComponent<RoomCatalog>()->dataRoomObjs;
    // Stops the test on a wrong size, since the loop indexes rooms 0 to 2 directly.
    ASSERT_EQ(rooms.size(), 3u);
    for (int id = 0; id < 3; ++id) {
        EXPECT_EQ(rooms[id].ID, id);
        // Prices and skeleton views are matched by count, so an object added to a room needs an
        // entry in both the catalogue and the menu.
        EXPECT_EQ(rooms[id].infoRoomObjs.size(), menu->Rooms()[id].skeletonGraphics.size());
        for (const InfoRoomObj& object : rooms[id].infoRoomObjs)
            EXPECT_GT(object.price, 0);
    }
}
