// The provided profile, and the empty one read before it exists.
#include "game/services/ServiceProfile.h"

namespace {
// Current returns the profile last given to Provide, or this fixed one with level 0 and every
// switch off, so callers need no null check.
class EmptyProfile final : public ServiceProfile {
public:
    int CurLevel() const override { return 0; }
    int BestLevel() const override { return 0; }
    bool Music() const override { return false; }
    bool Sound() const override { return false; }
    bool Vibrate() const override { return false; }
    bool HasAds() const override { return false; }
};

const EmptyProfile kEmpty;
const ServiceProfile* provided = nullptr;
}  // namespace

const ServiceProfile& ServiceProfile::Current() {
    return provided ? *provided : kEmpty;
}

void ServiceProfile::Provide(const ServiceProfile* profile) {
    // Only the pointer is kept, so the profile must outlive its use; null restores the empty one.
    provided = profile;
}
