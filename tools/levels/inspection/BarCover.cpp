// BarCover: the bar laid out off-scene on a scratch canvas, the screen size put back after.
#include "tools/levels/inspection/BarCover.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/base/Debug.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/DestroyQueue.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CanvasAdapter.h"
#include "game/menukit/AnimatedButton.h"

namespace {
// Corners 0 and 2 serve as minimum and maximum, so the result bounds the element only while it is
// not rotated.
Rect ScreenRectOf(const RectTransform& rt) {
    auto corners = rt.GetWorldCorners();
    return Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

Rect Union(const Rect& a, const Rect& b) {
    return Rect::MinMaxRect(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()),
                            std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax()));
}

// A label's ink: its text's measured size, centred in its rectangle (captions are centred).
Rect InkOf(const Text& label) {
    // The font size is multiplied by the canvas scale so that the text is measured in the same
    // screen units as `box`. The ink may be larger than the box and then sticks out equally on
    // opposite sides.
    const Rect box = ScreenRectOf(*label.rectTransform());
    const float scale = std::fabs(label.rectTransform()->lossyScale().y);
    const Vector2 size =
        TextLayout::Measure(label.text(), label.fontSize() * scale, label.bold(), box.width);
    const Vector2 centre(box.x + box.width * 0.5f, box.y + box.height * 0.5f);
    return Rect(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y);
}

// The button's own rectangle grown over the ink of its shown captions.
Rect ShownArea(GameObject* button) {
    // A caption can hang outside its button, so the area grows to include it; hidden or empty
    // captions add nothing.
    Rect area = ScreenRectOf(*RectTransform::Ensure(button));
    for (auto* label : button->GetComponentsInChildren<Text>(false))
        if (label->isActiveAndEnabled() && !label->text().empty())
            area = Union(area, InkOf(*label));
    return area;
}

// Narrower screens than 9:16 see more world above and below, as the level camera widens to
// keep the level's width.
Rect ScreenToWorld(const Rect& screen, int width, int height) {
    // At 1080x1920 the half height is 5 and a unit is 1920 / 10 = 192 pixels. At 1080x2400 the
    // aspect is 0.45, the half height grows by 0.5625 / 0.45 to 6.25, and a unit is 2400 / 12.5 =
    // 192 pixels again, so the visible width stays the same.
    const float aspect = static_cast<float>(width) / height;
    const float halfHeight =
        BarCover::kCameraHalfHeight * std::max(1.0f, CanvasAdapter::kReferenceAspect / aspect);
    const float unit = static_cast<float>(height) / (2.0f * halfHeight);
    // The world origin lies at the screen's centre: on a 1920 pixel high screen, y = 0 maps to -5.
    auto x = [&](float px) { return (px - width * 0.5f) / unit; };
    auto y = [&](float px) { return (px - height * 0.5f) / unit; };
    return Rect::MinMaxRect(x(screen.xMin()), y(screen.yMin()), x(screen.xMax()), y(screen.yMax()));
}

// The screen size is shared state of RenderSystem, so it is put back on every way out of the
// scope. Copying is ruled out because each copy would restore the size once more.
class ScreenSizeScope {
public:
    ScreenSizeScope(int width, int height)
        : width_(RenderSystem::screenWidth()), height_(RenderSystem::screenHeight()) {
        RenderSystem::SetScreenSize(width, height);
    }
    ~ScreenSizeScope() { RenderSystem::SetScreenSize(width_, height_); }
    ScreenSizeScope(const ScreenSizeScope&) = delete;
    ScreenSizeScope& operator=(const ScreenSizeScope&) = delete;

private:
    int width_;
    int height_;
};
}  // namespace

std::vector<BarButton> BarCover::Buttons(int width, int height) {
    // Loaded before the screen size or the scene is touched, so a failure leaves nothing to undo.
    GameObject* asset = Resources::LoadPrefab(kBarAsset);
    if (!asset) {
        Debug::LogError(std::string("BarCover: the bar '") + kBarAsset + "' cannot be built");
        return {};
    }
    // Must come before the layout and last until the areas are read, since both belong to this
    // screen size.
    ScreenSizeScope screen(width, height);
    GameObject* canvas = GameObject::Create("BarCoverCanvas");
    RectTransform::Ensure(canvas);
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    // A match of 1 follows the height and 0 the width. A screen of exactly the reference aspect
    // follows the width.
    const bool wide = static_cast<float>(width) / height > CanvasAdapter::kReferenceAspect;
    scaler->SetMatchWidthOrHeight(wide ? 1.0f : 0.0f);
    GameObject* bar = Instantiate(asset, canvas->transform());
    // No frame runs here, so the layout is asked for by hand; the rectangles read below depend on
    // it.
    Canvas::LayoutAll();
    std::vector<BarButton> buttons;
    for (auto* button : bar->GetComponentsInChildren<AnimatedButton>(false))
        if (button->gameObject()->activeInHierarchy())
            buttons.push_back({button->gameObject()->name(),
                               ScreenToWorld(ShownArea(button->gameObject()), width, height)});
    // The results hold copies of names and rectangles, so the canvas can go, and the bar goes with
    // it as its child.
    DestroyQueue::DestroyNow(canvas);
    return buttons;
}
