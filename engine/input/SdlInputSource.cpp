// SDL events into the frame's input state.
#include "engine/input/SdlInputSource.h"

#include <SDL.h>

#include "engine/base/Application.h"

// Translates SDL's events in queue order into changes of the frame's state. Poll first applies a
// button change kept from the previous frame, then reads events until the queue is empty or
// another primary button change has to wait. Returning early leaves the unread events in SDL's
// queue for the next Poll. Touches go through ApplyTouch, where mouseFinger_ marks the one that
// arrives as mouse events and fingers_ numbers the others.
Vector2 SdlInputSource::ToScreen(int x, int y) const {
    return {static_cast<float>(x), static_cast<float>(logicalHeight_ - y)};
}

Vector2 SdlInputSource::TouchToScreen(float x, float y) const {
    // At a logical height of 720, a touch at y 0.25 lands at 540.
    return {x * static_cast<float>(logicalWidth_), (1.0f - y) * static_cast<float>(logicalHeight_)};
}

int SdlInputSource::FreeFingerNumber() const {
    // Numbers are reused: with 1 and 3 taken, the next touch gets 2.
    for (int number = InputState::kPrimaryFinger + 1;; ++number) {
        bool used = false;
        for (const auto& entry : fingers_)
            used = used || entry.second == number;
        if (!used) return number;
    }
}

void SdlInputSource::ApplyTouch(const SDL_TouchFingerEvent& touch, InputState& next) {
    if (touch.type == SDL_FINGERDOWN && !mouseFingerHeld_ && fingers_.empty()) {
        mouseFinger_ = touch.fingerId;  // SDL reports this one as the mouse as well
        mouseFingerHeld_ = true;
        return;
    }
    // Motion and release of this touch are swallowed, since the mouse events already drive finger
    // 0 and it would otherwise count twice.
    if (mouseFingerHeld_ && touch.fingerId == mouseFinger_) {
        if (touch.type == SDL_FINGERUP) mouseFingerHeld_ = false;
        return;
    }
    const Vector2 at = TouchToScreen(touch.x, touch.y);
    if (touch.type == SDL_FINGERDOWN) {
        const int number = FreeFingerNumber();
        if (next.PressPointer(number, at)) fingers_[touch.fingerId] = number;
        return;
    }
    auto finger = fingers_.find(touch.fingerId);
    if (finger == fingers_.end()) return;
    if (touch.type == SDL_FINGERMOTION) {
        next.MovePointer(finger->second, at);
    } else {
        // The number is read before the erase, which invalidates the iterator and frees the number
        // for another touch.
        next.ReleasePointer(finger->second, at);
        fingers_.erase(finger);
    }
}

bool SdlInputSource::WindowKey(int sdlKey, unsigned modifiers, bool down, bool repeat) const {
    const bool altEnter =
        (sdlKey == SDLK_RETURN || sdlKey == SDLK_KP_ENTER) && (modifiers & KMOD_ALT);
    if (sdlKey != SDLK_F11 && !altEnter) return false;
    // Only the first press toggles. Releases and repeats still return true, so the caller does not
    // pass them on.
    if (down && !repeat && toggleFullscreen_) toggleFullscreen_();
    return true;
}

bool SdlInputSource::ApplyButton(InputState& next, bool down, Vector2 at) {
    // The primary finger already changed this frame: a quick click's release (or the next
    // press) waits for the next frame, and so does everything after it.
    if (next.PointerChangedThisFrame(InputState::kPrimaryFinger)) {
        // One slot is enough, because Poll stops reading as soon as it is filled.
        heldButton_ = HeldButton{down, at};
        return false;
    }
    if (down ? next.PressPointer(InputState::kPrimaryFinger, at)
             : next.ReleasePointer(InputState::kPrimaryFinger, at))
        Notify(down ? EventKind::PointerDown : EventKind::PointerUp, at);
    // True even when the state refused the change, such as a release after a cancel: nothing has
    // to wait, so Poll reads on.
    return true;
}

void SdlInputSource::Poll(InputState& next) {
    if (heldButton_) {
        const HeldButton held = *heldButton_;
        // Copied and emptied before the call, because ApplyButton fills the slot again if the
        // change must still wait.
        heldButton_.reset();
        if (!ApplyButton(next, held.down, held.at)) return;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT &&
                    !ApplyButton(next, e.type == SDL_MOUSEBUTTONDOWN,
                                 ToScreen(e.button.x, e.button.y)))
                    return;
                break;
            case SDL_MOUSEMOTION: {
                // MovePointer also succeeds for a hovering mouse, so this flag limits PointerMove
                // notices to drags.
                bool held = next.primaryButton().held;
                if (next.MovePointer(0, ToScreen(e.motion.x, e.motion.y)) && held)
                    Notify(EventKind::PointerMove, ToScreen(e.motion.x, e.motion.y));
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                ApplyTouch(e.tfinger, next);
                break;
            case SDL_MOUSEWHEEL: {
                // Undoes the reversed sign of flipped scrolling: a preciseY of -1.5 becomes 1.5
                // notches.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                const Vector2 notches(e.wheel.preciseX * flip, e.wheel.preciseY * flip);
                if (notches.sqrMagnitude() <= 0.0f) break;
                next.Scroll(notches);
                Notify(EventKind::Scroll, Vector2(next.mousePosition()), notches);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                SDL_Keycode key = e.key.keysym.sym;
                // Asked before the repeat test, so repeats of a window key end here too.
                if (WindowKey(key, e.key.keysym.mod, e.type == SDL_KEYDOWN, e.key.repeat != 0))
                    break;
                // Escape and the back key share one KeyCode, so pressing one while the other is
                // held is refused by PressKey and not notified.
                if (e.key.repeat || (key != SDLK_ESCAPE && key != SDLK_AC_BACK)) break;
                bool down = e.type == SDL_KEYDOWN;
                if (down ? next.PressKey(KeyCode::Escape) : next.ReleaseKey(KeyCode::Escape))
                    Notify(down ? EventKind::KeyDown : EventKind::KeyUp, {});
                break;
            }
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    // Ends the press as canceled, not as a click. If both window events arrive,
                    // the second cancel finds no held finger and changes nothing.
                    next.CancelPointer(0);
                    Application::SetPaused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                           e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    Application::SetPaused(false);
                }
                break;
            default:
                break;
        }
    }
}
