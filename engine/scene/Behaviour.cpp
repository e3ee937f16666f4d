// Enabling, routines and delayed calls of a behaviour.
#include "engine/scene/Behaviour.h"

#include "engine/scene/CallbackGuard.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineScheduler.h"

// Switches a behaviour on and off and passes its coroutines and delayed calls to RoutineScheduler
// with itself as the owner. The enabled flag is always stored, but OnEnable and OnDisable run from
// here only for an awake object that is active in its hierarchy, and they alternate because
// enableCalled_ remembers which ran last.
void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject* go = gameObject();
    if (!go || !go->activeInHierarchy() || !awoken_) return;
    if (enabled && !enableCalled_) {
        // Set before the callback, so an OnEnable that disables its own behaviour still gets the
        // matching OnDisable.
        enableCalled_ = true;
        GuardCallback(this, "OnEnable", [this] { OnEnable(); });
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        GuardCallback(this, "OnDisable", [this] { OnDisable(); });
    }
}

// Does not look at awoken_, so it can be true before Awake has run.
bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    return RoutineScheduler::Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
    RoutineScheduler::Stop(routine);
}

void Behaviour::StopAllCoroutines() {
    RoutineScheduler::StopAll(this);
}

void Behaviour::Invoke(std::function<void()> call, float seconds) {
    RoutineScheduler::Invoke(this, std::move(call), seconds);
}

void Behaviour::CancelInvoke() {
    RoutineScheduler::CancelInvoke(this);
}

bool Behaviour::IsInvoking() const {
    return RoutineScheduler::IsInvoking(this);
}
