// The menus' game scene dressed for skins: the shipped skin catalogue, character skeletons and
// level parts, so that the shop, the offer and the level changers wear real skin names.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "game/ui/SkinItemUI.h"
#include "game/ui/SkinMenu.h"
#include "tests/game/ui/MenuFixture.h"

// Builds on the menu fixture by linking the shipped skeletons and level parts into the scratch
// folder and filling the game's catalogue from the shipped file. The set-up then starts the
// main-menu character again, so the order matters: files, catalogue, skeleton, menu. Its helpers
// find shop entries by type and number, read which of their parts are active and press their
// buttons, each press followed by one frame. Tests and derived fixtures share the ui and game
// objects of the base.
class SkinTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        for (const char* folder : {"Level/Skeletons", "Level/Pieces"})
            std::filesystem::create_directory_symlink(std::filesystem::path(shippedRoot) / folder,
                                                      scratch / folder);
        UseShippedCatalog();
        // The main menu woke before its skeleton was there.
        MainMenuCharacter()->Initialize();
        ui->ShowMainMenu();
        Frames(1);
        // Drops what was logged while the scene was still being dressed, so a test that looks at
        // the errors sees only its own.
        Debug::Clear();
    }

    // Refills the lists in place. The loop follows the game's own list count, so the file must
    // hold its types in the same order, and an item's position becomes its skin number.
    void UseShippedCatalog() {
        nlohmann::json doc = nlohmann::json::parse(
            std::ifstream(shippedRoot + "/Data/ShopSkinCatalog.json"))["components"][0]["fields"];
        auto& lists = game->skinCatalog->dataItems;
        for (size_t type = 0; type < lists.size(); ++type) {
            lists[type].infoItems.clear();
            for (auto& skin : doc["dataItems"][type]["infoItems"])
                lists[type].infoItems.push_back({skin["id"], skin["idWin"], skin["price"]});
        }
    }
    // The index is not checked against the list, so callers must pass a number that the catalogue
    // has.
    std::string SkinName(eTypeCharacter type, int index) const {
        return game->skinCatalog->SkinsOf(type)[static_cast<size_t>(index)].id;
    }

    static SkeletonGraphic* MainMenuCharacter() {
        return GameObject::Find("CharacterDraw")->GetComponent<SkeletonGraphic>();
    }
    // Null if the menu shown is not a SkinMenu.
    SkinMenu* OpenShop() {
        ui->ShowSkinMenu();
        Frames(1);
        return dynamic_cast<SkinMenu*>(ui->skinMenu.get());
    }
    // Null when no entry matches. PartShown and PressOn use the entry without a check, so ask only
    // for skins in the catalogue.
    static SkinItemUI* Entry(SkinMenu* shop, eTypeCharacter type, int index) {
        for (const Ref<SkinItemUI>& item : shop->items())
            if (item->eTypeCharacter == type && item->id == index) return item.get();
        return nullptr;
    }
    static bool PartShown(SkinItemUI* entry, const std::string& part) {
        GameObject* object = MenuWiring::FindChild(entry->transform(), part);
        return object && object->activeSelf();
    }
    // Which of "Buy", "Use" and "Used" the entry shows.
    static std::string Shown(SkinItemUI* entry) {
        // Joins the parts with a plus sign: an entry showing two would read "Buy+Use" and fail a
        // comparison with either word, and one showing none reads as empty.
        std::string shown;
        for (const char* part : {"Buy", "Use", "Used"})
            if (PartShown(entry, part)) shown += shown.empty() ? part : std::string("+") + part;
        return shown;
    }
    // Searches only inside the given menu, since a name such as CloseBtn occurs in more than one.
    // A failed ASSERT leaves this helper but not the calling test.
    void PressIn(const Ref<UIMenu>& menu, const std::string& button) {
        GameObject* object = MenuWiring::FindChild(menu->transform(), button);
        ASSERT_NE(object, nullptr) << button;
        object->GetComponent<AnimatedButton>()->Press();
        Frames(1);
    }
    static void PressOn(SkinItemUI* entry, const std::string& part) {
        MenuWiring::FindChild(entry->transform(), part)->GetComponent<AnimatedButton>()->Press();
        Frames(1);
    }
};
