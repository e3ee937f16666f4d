// Input: the per-frame poll and the checked queries.
#include "engine/input/Input.h"

#include <string>

#include "engine/base/Debug.h"
#include "engine/scene/FrameLoop.h"

namespace {
constexpr int kMouseButtonCount = 3;
}  // namespace

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        Debug::LogError("Input.GetTouch: no touch " + std::to_string(index) + " (there are " +
                        std::to_string(touchCount()) + ")");
        return {};
    }
    return state_.touches()[static_cast<size_t>(index)];
}

bool Input::GetMouseButtonDown(int button) {
    return MouseButton(button).down;
}
bool Input::GetMouseButton(int button) {
    return MouseButton(button).held;
}
bool Input::GetMouseButtonUp(int button) {
    return MouseButton(button).up;
}

void Input::SetSource(std::shared_ptr<InputSource> source) {
    source_ = std::move(source);
    if (installed_) return;
    FrameLoop::AddHook(FrameLoop::Phase::Input, [] { Poll(); });
    installed_ = true;
}

void Input::Reset() {
    source_.reset();
    blocker_ = nullptr;
    blockedThisFrame_ = false;
    state_ = InputState();
}

void Input::Poll() {
    state_.Advance();
    auto source = source_;  // the source may replace itself while it polls
    blockedThisFrame_ = false;
    if (!source) return;
    if (!blocker_ || !blocker_()) {
        source->Poll(state_);
        return;
    }
    // Something above the game (a full-screen ad) takes every press: the source's events
    // go to a throwaway state and the game's held fingers are cancelled.
    blockedThisFrame_ = true;
    InputState swallowed = state_;
    source->Poll(swallowed);
    std::vector<int> held;
    for (const Touch& t : state_.touches())
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            held.push_back(t.fingerId);
    for (int id : held)
        state_.CancelPointer(id);
}

const InputState::Button& Input::MouseButton(int button) {
    static const InputState::Button kNeverPressed;
    if (button == 0) return state_.primaryButton();
    if (button < 0 || button >= kMouseButtonCount)
        Debug::LogError("Input: there is no mouse button " + std::to_string(button));
    return kNeverPressed;
}
