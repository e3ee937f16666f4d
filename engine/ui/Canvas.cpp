// Canvas registration, screen fitting, drawing order and the per-frame layout.
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkeletonFigure.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"

// Keeps the enabled canvases in a shared list and gives each a screen pass that walks its own part
// of the hierarchy and draws it. Only a root canvas is fitted to the screen; a nested one takes
// its scale from the root. Fitting happens on enable, in LayoutAll over the shared list and again
// at the start of a draw, and it needs the RectTransform that Awake ensures.
LOODASH_REGISTER_COMPONENT(Canvas);

namespace {
const Canvas* EnabledCanvasOn(const GameObject* object) {
    const Canvas* canvas = object->GetComponent<Canvas>();
    return canvas && canvas->isActiveAndEnabled() ? canvas : nullptr;
}

// The top-most enabled canvas above (or at) `canvas`.
const Canvas* RootOf(const Canvas* canvas) {
    const Canvas* root = canvas;
    // Goes all the way up instead of stopping at the first hit: with enabled canvases A above B
    // above C, C yields A. Disabled ones are passed over.
    for (const GameObject* g = canvas->gameObject()->parentObject(); g; g = g->parentObject())
        if (const Canvas* above = EnabledCanvasOn(g)) root = above;
    return root;
}
}  // namespace

void Canvas::Visit(FieldVisitor& v) {
    v("renderMode", renderMode_);
    v("sortingOrder", sortingOrder_);
    v("worldCamera", worldCamera_);
}

void Canvas::Awake() {
    RectTransform::Ensure(gameObject());
}

void Canvas::OnEnable() {
    InstallLayoutHook();
    enabled_.push_back(this);
    RegisterPass();
    // Elements made right after the canvas lay out against the screen, not a default size.
    if (isRootCanvas()) FitToScreen();
}

void Canvas::OnDisable() {
    std::erase(enabled_, this);
    UnregisterPass();
}

void Canvas::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    // While disabled there is no pass to move; OnEnable registers one with the stored order.
    if (passId_ == 0) return;
    UnregisterPass();
    RegisterPass();
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

bool Canvas::isRootCanvas() const {
    return RootOf(this) == this;
}

float Canvas::scaleFactor() const {
    // The scaler is looked up on the root, so one placed on a nested canvas has no effect.
    const auto* scaler = RootOf(this)->GetComponent<CanvasScaler>();
    return scaler && scaler->isActiveAndEnabled() ? scaler->CurrentScaleFactor() : 1.0f;
}

template <class Fn>
void Canvas::ForEachDrawnObject(const GameObject* object, const Fn& visit) const {
    if (!object->activeInHierarchy()) return;
    // The starting object carries this canvas and must be let through. Another enabled canvas cuts
    // off its whole subtree; under a disabled one the graphics fall to this canvas.
    if (object != gameObject() && EnabledCanvasOn(object)) return;
    visit(*object);
    for (const auto& child : object->children())
        ForEachDrawnObject(child.get(), visit);
}

std::vector<Graphic*> Canvas::Graphics() const {
    std::vector<Graphic*> graphics;
    ForEachDrawnObject(gameObject(), [&](const GameObject& object) {
        for (Graphic* graphic : object.GetComponents<Graphic>())
            if (graphic->isActiveAndEnabled()) graphics.push_back(graphic);
    });
    return graphics;
}

void Canvas::Draw(DrawList& list) {
    if (isRootCanvas()) FitToScreen();
    ForEachDrawnObject(gameObject(), [&](const GameObject& object) {
        for (const auto& component : object.components())
            DrawComponent(list, *component);
    });
}

void Canvas::DrawComponent(DrawList& list, Component& component) {
    if (auto* graphic = dynamic_cast<Graphic*>(&component)) {
        if (graphic->isActiveAndEnabled()) graphic->Draw(list);
        return;
    }
    auto* figure = dynamic_cast<SkeletonGraphic*>(&component);
    if (!figure || !figure->isActiveAndEnabled()) return;
    // A figure fills its element's rectangle, feet at the bottom centre.
    if (auto* rt = dynamic_cast<RectTransform*>(figure->transform()))
        SkeletonFigure::Draw(list, *figure, Graphic::PlacementOf(*rt));
}

std::vector<Canvas*> Canvas::InDrawOrder() {
    std::vector<Canvas*> order = enabled_;
    // Serials rise with each registration and settle ties: (order, serial) pairs (0,5), (1,2),
    // (0,3) come out as (0,3), (0,5), (1,2). The hit test walks this order backwards, so it has to
    // match what is drawn.
    std::stable_sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        return a->passSerial_ < b->passSerial_;
    });
    return order;
}

void Canvas::LayoutAll() {
    std::vector<Canvas*> canvases = enabled_;  // layout listeners may enable or disable some
    for (Canvas* canvas : canvases)
        if (canvas->isRootCanvas()) canvas->FitToScreen();
}

void Canvas::RegisterPass() {
    passId_ = RenderSystem::AddScreenPass(sortingOrder_, [this](DrawList& list) { Draw(list); });
    passSerial_ = nextPassSerial_++;
}

void Canvas::UnregisterPass() {
    if (passId_ != 0) RenderSystem::RemoveScreenPass(passId_);
    // Zero stands for "no pass", which SetSortingOrder tests.
    passId_ = 0;
}

void Canvas::FitToScreen() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float scale = scaleFactor();
    Vector2 screen(static_cast<float>(RenderSystem::screenWidth()),
                   static_cast<float>(RenderSystem::screenHeight()));
    rt->SetAnchorMin(Vector2::zero());
    rt->SetAnchorMax(Vector2::zero());
    rt->SetPivot({0.5f, 0.5f});
    rt->SetRotation(Quaternion::identity());
    // Dividing by the parent's world scale cancels it: a scale of 2 under a parent at 0.5 needs a
    // local scale of 4. A parent flattened to zero on some axis cannot be cancelled, so the local
    // scale then stays as it was.
    Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
    if (parentScale.x != 0.0f && parentScale.y != 0.0f && parentScale.z != 0.0f)
        rt->SetLocalScale({scale / parentScale.x, scale / parentScale.y, scale / parentScale.z});
    rt->SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
    // The size is in canvas units: a 1080 by 1920 screen at scale 1.5 gives 720 by 1280, which the
    // local scale brings back to full pixels.
    rt->SetSizeDelta(screen / scale);
    rt->Layout();
}

void Canvas::InstallLayoutHook() {
    // One hook serves all canvases, since LayoutAll goes through the shared list.
    if (layoutHookInstalled_) return;
    // Changes made during the frame are laid out before drawing and before the driver reads.
    FrameLoop::AddHook(FrameLoop::Phase::EndOfFrame, [] { LayoutAll(); });
    layoutHookInstalled_ = true;
}
