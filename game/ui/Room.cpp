// Room: unlocked and locked decoration objects, and the appearance animation.
#include "game/ui/Room.h"

#include <string>

#include "engine/base/Debug.h"
#include "game/core/UserConfig.h"

// Switches each decoration object between a revealed and a locked look according to the profile.
// Show walks all views and picks Reveal or Lock; PressedUnlockObj reveals a single one. The length
// of skeletonGraphics sets how many objects the room has, and lockObjs is read by the same index.
void Room::Show() {
    const UserConfig& profile = UserConfig::Instance();
    for (size_t k = 0; k < skeletonGraphics.size(); ++k) {
        if (profile.HasUnlockObjRoom(ID, static_cast<int>(k)))
            Reveal(k);
        else
            Lock(k);
    }
}

void Room::PressedUnlockObj(int id) {
    // The sign is tested first, since a negative id cast to size_t would become a huge number.
    if (id < 0 || static_cast<size_t>(id) >= skeletonGraphics.size()) {
        Debug::LogError("room " + std::to_string(ID) + " has no decoration object " +
                        std::to_string(id) + " to unlock");
        return;
    }
    Reveal(static_cast<size_t>(id));
}

// "appear" once, then "idle" right after it.
void Room::Reveal(size_t index) {
    // The lock goes first, so it is lifted even when the view is missing.
    SetLockShown(index, false);
    SkeletonGraphic* view = View(index);
    if (!view) return;
    view->gameObject()->SetActive(true);
    view->state().SetAnimation(0, kAppear, false);
    view->state().AddAnimation(0, kIdle, false, 0.0f);
}

void Room::Lock(size_t index) {
    SetLockShown(index, true);
    if (SkeletonGraphic* view = View(index)) view->gameObject()->SetActive(false);
}

void Room::SetLockShown(size_t index, bool shown) {
    // lockObjs may be shorter than skeletonGraphics, so the index is checked here separately.
    if (index < lockObjs.size() && lockObjs[index]) {
        lockObjs[index]->SetActive(shown);
        return;
    }
    Debug::LogError("room " + std::to_string(ID) + " has no lock for decoration object " +
                    std::to_string(index));
}

SkeletonGraphic* Room::View(size_t index) const {
    // No range check here: Show and PressedUnlockObj only pass indexes below the list's size.
    if (SkeletonGraphic* view = skeletonGraphics[index].get()) return view;
    Debug::LogError("room " + std::to_string(ID) + " has no skeleton view for decoration object " +
                    std::to_string(index));
    return nullptr;
}
