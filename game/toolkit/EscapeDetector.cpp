// EscapeDetector: the ordered list of listeners and the hand-out of each press.
#include "game/toolkit/EscapeDetector.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/ComponentRegistry.h"

LOODASH_REGISTER_COMPONENT(EscapeDetector);

void EscapeDetector::OnEnable() {
    escapers_.push_back(this);
    std::stable_sort(escapers_.begin(), escapers_.end(),
                     [](const EscapeDetector* a, const EscapeDetector* b) {
                         return a->invokeOrder < b->invokeOrder;
                     });
}

void EscapeDetector::OnDisable() {
    Leave();
}

void EscapeDetector::OnDestroy() {
    Leave();
}

void EscapeDetector::Leave() {
    std::erase(escapers_, this);
    // A new world (its frame count starts over) begins with no listener left.
    if (escapers_.empty()) handledFrame_ = -1;
}

void EscapeDetector::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape) || handledFrame_ == Time::frameCount()) return;
    if (escapers_.empty() || escapers_.back() != this) return;
    handledFrame_ = Time::frameCount();
    onEscape.Invoke();
}
