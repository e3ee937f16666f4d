// ColorBlinking: sampling the gradient.
#include "game/toolkit/ColorBlinking.h"

#include <cmath>

#include "engine/base/Debug.h"
#include "engine/base/Mathf.h"

// Both getters turn x into a position counted in colours, and At blends the two neighbours. With
// three colours, x = 0.5 gives position 1 here, exactly Colors[1], but 1.5 in GetColorLoop,
// halfway from Colors[1] to Colors[2].
Color ColorBlinking::GetColor(float x) const {
    return At(x * static_cast<float>(static_cast<int>(Colors.size()) - 1));
}

Color ColorBlinking::GetColorLoop(float x) const {
    return At(x * static_cast<float>(Colors.size()));
}

Color ColorBlinking::At(float position) const {
    const int n = static_cast<int>(Colors.size());
    if (n == 0) {
        Debug::LogError("ColorBlinking: there are no colours to blend");
        return Color::white();
    }
    const float step = std::floor(position);
    const int a = static_cast<int>(step);
    // The remainder of a negative number is negative in C++, so n is added: with n = 3, index -1
    // becomes 2.
    const auto wrap = [n](int i) { return ((i % n) + n) % n; };
    const Color from = Colors[wrap(a)];
    const Color to = Colors[wrap(a + 1)];
    const float t = Mathf::Clamp01(position - step);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}
