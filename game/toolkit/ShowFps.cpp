// ShowFps: smoothing and the overlay label.
#include "game/toolkit/ShowFps.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/base/Application.h"
#include "engine/base/Time.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/RenderSystem.h"

// Keeps a running average of the real frame time in Update and draws it through a screen pass that
// is registered only while the component is enabled. OnEnable stores the pass id that OnDisable
// needs to remove it. The pass calls OnGUI, which takes its text from label().
LOODASH_REGISTER_COMPONENT(ShowFps);

namespace {
// After every canvas: the read-out stays readable over any menu.
constexpr int kOverlayOrder = INT_MAX;
constexpr float kSmoothing = 0.1f;
}  // namespace

void ShowFps::Awake() {
    Application::SetTargetFrameRate(60);
}

void ShowFps::OnEnable() {
    passId_ = RenderSystem::AddScreenPass(kOverlayOrder, [this](DrawList& list) { OnGUI(list); });
}

void ShowFps::OnDisable() {
    RenderSystem::RemoveScreenPass(passId_);
    passId_ = 0;
}

void ShowFps::Update() {
    // Moves a tenth of the way to the newest frame: from 0.020 s, a 0.030 s frame gives 0.021 s.
    deltaTime += (Time::unscaledDeltaTime() - deltaTime) * kSmoothing;
}

std::string ShowFps::label() const {
    // Until the first Update the average is 0 and this division gives infinity, hence the separate
    // branch below.
    const float fps = 1.0f / deltaTime;
    char text[64];
    if (std::isinf(fps))
        std::snprintf(text, sizeof text, "%.1f ms (\u221e fps)", deltaTime * 1000.0f);
    else
        std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", deltaTime * 1000.0f, fps);
    return text;
}

void ShowFps::OnGUI(DrawList& list) const {
    const int width = RenderSystem::screenWidth();
    const int height = RenderSystem::screenHeight();
    // Two percent of the height in whole pixels: 1080 gives 21.
    const int lineHeight = height * 2 / 100;
    // The overlay's rows count from the top; the draw list's y grows upwards.
    const Rect rect(0.0f, static_cast<float>(height - lineHeight), static_cast<float>(width),
                    static_cast<float>(lineHeight));
    list.Text(label(), rect, static_cast<float>(lineHeight), Color::red(), TextAlign::UpperLeft);
}
