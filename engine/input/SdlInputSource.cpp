// SDL events into the frame's input state.
#include "engine/input/SdlInputSource.h"

#include <SDL.h>

#include "engine/base/Application.h"

Vector2 SdlInputSource::ToScreen(int x, int y) const {
    return {static_cast<float>(x), static_cast<float>(logicalHeight_ - y)};
}

Vector2 SdlInputSource::TouchToScreen(float x, float y) const {
    return {x * static_cast<float>(logicalWidth_), (1.0f - y) * static_cast<float>(logicalHeight_)};
}

int SdlInputSource::FreeFingerNumber() const {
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
        next.ReleasePointer(finger->second, at);
        fingers_.erase(finger);
    }
}

void SdlInputSource::Poll(InputState& next) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT &&
                    next.PressPointer(0, ToScreen(e.button.x, e.button.y)))
                    Notify(EventKind::PointerDown, ToScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT &&
                    next.ReleasePointer(0, ToScreen(e.button.x, e.button.y)))
                    Notify(EventKind::PointerUp, ToScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION: {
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
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                next.Scroll(Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) *
                            flip);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                SDL_Keycode key = e.key.keysym.sym;
                if (e.key.repeat || (key != SDLK_ESCAPE && key != SDLK_AC_BACK)) break;
                bool down = e.type == SDL_KEYDOWN;
                if (down ? next.PressKey(KeyCode::Escape) : next.ReleaseKey(KeyCode::Escape))
                    Notify(down ? EventKind::KeyDown : EventKind::KeyUp, {});
                break;
            }
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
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
