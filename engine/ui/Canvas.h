// Canvas: the root of a UI layer. A screen-space canvas (overlay or camera: both are drawn in
// logical screen pixels here) covers the screen: its rectangle is the screen size divided by
// the scale of the CanvasScaler on the same object, and its scale maps canvas units to
// pixels, so every element below has its world position in screen pixels.
// While enabled it registers one screen pass at its `sortingOrder` and draws its graphics in
// hierarchy order (later siblings on top). A canvas below another one draws its own subtree
// in its own pass. Every enabled canvas is laid out before the UI events of a frame and again
// at its end.
#pragma once

#include <vector>

#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

class Graphic;

class Canvas : public UIBehaviour {
    LOODASH_COMPONENT("Canvas")

public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    int sortingOrder() const { return sortingOrder_; }
    // Moves the canvas's pass; among equal orders it then draws last.
    void SetSortingOrder(int order);
    // Kept for camera mode; drawing does not depend on it.
    Camera* worldCamera() const { return worldCamera_.get(); }
    void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }

    RectTransform* rectTransform() const;
    // No enabled canvas above it: it covers the screen and owns the scale.
    bool isRootCanvas() const;
    // Screen pixels per canvas unit: the CanvasScaler's on a root canvas (1 without one),
    // the root's for a nested canvas.
    float scaleFactor() const;

    // The graphics this canvas draws, in drawing order (nested canvases draw their own).
    std::vector<Graphic*> Graphics() const;
    // Its graphics and UI skeleton figures, in hierarchy order.
    void Draw(DrawList& list);

    // Enabled canvases in the order their passes draw: ascending sorting order, then the
    // order the passes were registered.
    static std::vector<Canvas*> InDrawOrder();
    // Fits every enabled root canvas to the screen and lays out what is below it.
    static void LayoutAll();

private:
    void RegisterPass();
    void UnregisterPass();
    void FitToScreen();
    // Every active object of this canvas's own subtree, in hierarchy order.
    template <class Fn>
    void ForEachDrawnObject(const GameObject* object, const Fn& visit) const;
    static void DrawComponent(DrawList& list, Component& component);
    static void InstallLayoutHook();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    Ref<Camera> worldCamera_;
    int passId_ = 0;
    int passSerial_ = 0;

    static inline std::vector<Canvas*> enabled_;
    static inline int nextPassSerial_ = 1;
    static inline bool layoutHookInstalled_ = false;
};

LOODASH_ENUM_NAMES(Canvas::RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera");
