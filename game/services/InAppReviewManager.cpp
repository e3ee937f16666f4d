// InAppReviewManager: the request-then-launch routine with the store page as fallback.
#include "game/services/InAppReviewManager.h"

#include <memory>
#include <optional>

#include "engine/platform/PlatformServices.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/services/ServiceRoot.h"
#include "game/services/TarvexBridge.h"

LOODASH_REGISTER_COMPONENT(InAppReviewManager);

namespace {
// One step of the review service, awaited by the routine. The answer is shared with the
// callback, which may outlive the routine; the wait reads it through a plain pointer, as the
// routine holds it for as long as it waits.
struct ReviewAnswer {
    std::shared_ptr<std::optional<bool>> ok = std::make_shared<std::optional<bool>>();

    ReviewService::Callback Receiver() const {
        return [ok = ok](bool answer) { *ok = answer; };
    }
    Until Arrived() const {
        const std::optional<bool>* answer = ok.get();
        return Until{[answer] { return answer->has_value(); }};
    }
};
}  // namespace

void InAppReviewManager::Awake() {
    if (!Instance) Instance = this;
    ServiceRoot::KeepAcrossLoads(*this);
}

void InAppReviewManager::RequestReview() {
    StartCoroutine(ReviewRoutine());
}

Routine InAppReviewManager::ReviewRoutine() {
    ReviewAnswer requested;
    PlatformServices::review().RequestReviewFlow(requested.Receiver());
    co_await requested.Arrived();
    if (!**requested.ok) {
        if (TarvexBridge* bridge = TarvexBridge::instance) bridge->RateGame();
        co_return;
    }
    ReviewAnswer launched;
    PlatformServices::review().LaunchReviewFlow(launched.Receiver());
    co_await launched.Arrived();
}
