// Skins and setup pose of a skeleton.
#include "engine/skeleton/Skeleton.h"

#include "engine/base/Debug.h"

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    for (const SkeletonSlotData& slot : data_->slots())
        slots_.push_back({&slot, slot.color});
}

bool Skeleton::SetSkin(const std::string& name) {
    if (!name.empty() && !data_->HasSkin(name)) {
        Debug::LogError("Skeleton '" + data_->name() + "': no skin '" + name + "'");
        return false;
    }
    skinName_ = name;
    return true;
}

// Bones carry no pose yet, so the whole setup pose is the slots'.
void Skeleton::SetToSetupPose() {
    SetSlotsToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& slot : slots_)
        slot.color = slot.data->color;
}

Skeleton::Slot* Skeleton::FindSlot(const std::string& name) {
    for (Slot& slot : slots_)
        if (slot.data->name == name) return &slot;
    return nullptr;
}
