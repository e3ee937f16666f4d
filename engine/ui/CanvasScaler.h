// CanvasScaler: how big a canvas's units are on the current screen. In "scale with screen
// size" mode a layout authored for the reference resolution keeps its proportions: the scale
// is a geometric blend of the width ratio and the height ratio, weighted by
// `matchWidthOrHeight` (0: follow the width, 1: follow the height). The canvas on the same
// object reads it every layout.
#pragma once

#include "engine/base/Vector2.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/UIBehaviour.h"

class CanvasScaler : public UIBehaviour {
    LOODASH_COMPONENT("CanvasScaler")

public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    void Visit(FieldVisitor& v) override;

    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(ScaleMode mode) { uiScaleMode_ = mode; }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    // Clamped to [0, 1].
    void SetMatchWidthOrHeight(float match);
    // The fixed scale of ConstantPixelSize mode.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor; }

    // Screen pixels per canvas unit on the current logical screen; 1 (with an error) when
    // the settings cannot give a positive scale.
    float CurrentScaleFactor() const;

private:
    float ScreenSizeFactor() const;

    ScaleMode uiScaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1080.0f, 1920.0f};
    float matchWidthOrHeight_ = 0.0f;
    float scaleFactor_ = 1.0f;
    mutable bool badScaleReported_ = false;
};

LOODASH_ENUM_NAMES(CanvasScaler::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize");
