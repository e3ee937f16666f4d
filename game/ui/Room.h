// Room: one room of the decoration menu, a plain record inside DecorMenu. Each decoration
// object has a skeleton view and a lock over it, both by object index; Show reveals the objects
// the profile has unlocked (with their appearance) and locks the rest. A missing view or lock
// is reported naming the room and the index, and skipped.
#pragma once

#include <vector>

#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/skeleton/SkeletonGraphic.h"

struct Room {
    static constexpr const char* kAppear = "appear";
    static constexpr const char* kIdle = "idle";

    int ID = 0;
    std::vector<Ref<SkeletonGraphic>> skeletonGraphics;
    std::vector<Ref<GameObject>> lockObjs;

    void Visit(FieldVisitor& v) {
        v("ID", ID);
        v("skeletonGraphics", skeletonGraphics);
        v("lockObjs", lockObjs);
    }

    void Show();
    // Reveals object `id` with its appearance; the profile and the balance stay as they are.
    void PressedUnlockObj(int id);

private:
    void Reveal(size_t index);
    void Lock(size_t index);
    // Shows or hides lock `index` (an error when there is no such lock).
    void SetLockShown(size_t index, bool shown);
    // The view of object `index`, or null (logged).
    SkeletonGraphic* View(size_t index) const;
};
