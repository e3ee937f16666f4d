// SequenceAction: the shared queue and the moments that drain it.
#include "game/toolkit/SequenceAction.h"

#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"

LOODASH_REGISTER_COMPONENT(SequenceAction);

void SequenceAction::addAction(std::function<void()> action) {
    if (!action) {
        Debug::LogError("SequenceAction.addAction: the action is empty");
        return;
    }
    actions_.push_back(std::move(action));
    haveAction_ = true;
}

void SequenceAction::clearAll() {
    actions_.clear();
    haveAction_ = false;
}

void SequenceAction::UpdateAction() {
    if (!haveAction_) return;
    haveAction_ = false;
    // Taken out first: what the actions post goes to the next step.
    std::vector<std::function<void()>> running;
    running.swap(actions_);
    for (auto& action : running)
        action();
}

void SequenceAction::Visit(FieldVisitor& v) {
    v("UpdateOnAwake", UpdateOnAwake);
    v("UpdateOnStart", UpdateOnStart);
}

void SequenceAction::Awake() {
    if (UpdateOnAwake) UpdateAction();
}

void SequenceAction::Start() {
    if (UpdateOnStart) UpdateAction();
}
