// InAppReviewManager: the rating flow of the rate menu. RequestReview asks the in-app review
// service for its flow and launches it; when the request fails it opens the store page
// through TarvexBridge instead.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class InAppReviewManager : public Behaviour {
    LOODASH_COMPONENT("InAppReviewManager")

public:
    void Awake() override;

    void RequestReview();

    // The first manager created; a later one leaves it unchanged.
    static inline Ref<InAppReviewManager> Instance;

private:
    Routine ReviewRoutine();
};
