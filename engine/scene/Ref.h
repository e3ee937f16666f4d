// Ref<T>: a weak handle to a scene object. It reads as null once the target is destroyed,
// which is how "a destroyed object compares to none" works across frames.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/scene/Object.h"

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}              // NOLINT: a null handle reads naturally
    Ref(T* target) : target_(target) {  // NOLINT: handles are taken from raw pointers freely
        if (target_) life_ = static_cast<const Object*>(target_)->lifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

    T* get() const { return (life_ && *life_) ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT: lets a Ref stand where a pointer goes

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    // An exact match for any pointer, so that comparing with a raw pointer is never ambiguous.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, const T*>>>
    bool operator==(U* p) const {
        return get() == p;
    }

private:
    T* target_ = nullptr;
    std::shared_ptr<bool> life_;
};
