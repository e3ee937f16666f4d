// The scale of a canvas on the current screen.
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/base/Debug.h"
#include "engine/base/Mathf.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"

LOODASH_REGISTER_COMPONENT(CanvasScaler);

void CanvasScaler::Visit(FieldVisitor& v) {
    v("uiScaleMode", uiScaleMode_);
    v("referenceResolution", referenceResolution_);
    v("matchWidthOrHeight", matchWidthOrHeight_);
    v("scaleFactor", scaleFactor_);
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight_ = Mathf::Clamp01(match);
}

float CanvasScaler::CurrentScaleFactor() const {
    float factor =
        uiScaleMode_ == ScaleMode::ScaleWithScreenSize ? ScreenSizeFactor() : scaleFactor_;
    if (factor > 0.0f && std::isfinite(factor)) {
        badScaleReported_ = false;
        return factor;
    }
    // Canvases ask every frame: report a bad setting once, not every frame.
    if (!badScaleReported_)
        Debug::LogError("CanvasScaler on '" + name() + "': the settings give no positive scale");
    badScaleReported_ = true;
    return 1.0f;
}

float CanvasScaler::ScreenSizeFactor() const {
    if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) return 0.0f;
    // Blending the logarithms makes a screen twice as wide and half as high scale by 1 at 0.5.
    float logWidth = std::log2(RenderSystem::screenWidth() / referenceResolution_.x);
    float logHeight = std::log2(RenderSystem::screenHeight() / referenceResolution_.y);
    float match = Mathf::Clamp01(matchWidthOrHeight_);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, match));
}
