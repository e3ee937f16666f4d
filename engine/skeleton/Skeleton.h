// Skeleton: the live figure of one view — its skin, its slots' current colours and its
// scale (negative to flip). The renderer draws it from these together with the animation
// state's current entries. It has no bone pose of its own yet: the setup pose is the
// slots' setup colours.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/skeleton/SkeletonData.h"

class Skeleton {
public:
    struct Slot {
        const SkeletonSlotData* data;
        Color color;
    };

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    // The skin worn; empty for the setup look.
    const std::string& skinName() const { return skinName_; }
    // Wears a skin of the data (empty for none). An unknown name is an error naming the
    // skeleton, and the skin stays as it was.
    bool SetSkin(const std::string& name);
    void SetToSetupPose();
    void SetSlotsToSetupPose();

    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    Slot* FindSlot(const std::string& name);

    float scaleX = 1.0f;
    float scaleY = 1.0f;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::string skinName_;
    std::vector<Slot> slots_;
};
