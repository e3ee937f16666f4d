// MySkeletonEventHandler: the animation-state subscriptions.
#include "game/services/MySkeletonEventHandler.h"

#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/services/SoundManager.h"

// Awake subscribes three handlers to the neighbouring skeleton's animation state and keeps their
// ids, which OnDestroy needs to remove exactly those handlers. Only the event handler leads to a
// sound; the other two just log.
LOODASH_REGISTER_COMPONENT(MySkeletonEventHandler);

void MySkeletonEventHandler::Visit(FieldVisitor& v) {
    v("footstepEventName", footstepEventName);
    v("soundPath", soundPath);
}

void MySkeletonEventHandler::Awake() {
    skeleton_ = GetComponent<SkeletonAnimation>();
    if (!skeleton_) return;
    AnimationState& state = skeleton_->state();
    // This handler captures the raw this pointer, so it must not stay subscribed once the
    // component is gone.
    eventHandler_ =
        state.onEvent.Add([this](TrackEntry&, const SkeletonEvent& event) { OnUserEvent(event); });
    startHandler_ = state.onStart.Add([](TrackEntry& entry) {
        Debug::Log("track " + std::to_string(entry.trackIndex()) + " started a new animation.");
    });
    endHandler_ = state.onEnd.Add([](TrackEntry&) { Debug::Log("An animation ended!"); });
}

void MySkeletonEventHandler::OnDestroy() {
    if (!skeleton_) return;
    AnimationState& state = skeleton_->state();
    state.onEvent.Remove(eventHandler_);
    state.onStart.Remove(startHandler_);
    state.onEnd.Remove(endHandler_);
}

void MySkeletonEventHandler::OnUserEvent(const SkeletonEvent& event) {
    // The match is exact, including case; other events pass silently. Without a SoundManager the
    // footstep is simply skipped.
    if (event.name != footstepEventName) return;
    if (SoundManager* sounds = SoundManager::instance) sounds->PlaySound(soundPath, false, 0, 1);
}
