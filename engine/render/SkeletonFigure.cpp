// SkeletonFigure: a pose (limb angles, bob, head drop) from the animation name and time, then the
// parts back to front, each a library sprite placed inside the figure's box.
#include "engine/render/SkeletonFigure.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

struct Palette {
    Color shirt;
    Color trousers;
    Color hair;
    Color skin = Color::FromHex(0xFFD2B0);
};

// Bright casual outfits; the skin name picks one, so each skin keeps its look.
constexpr Palette kPalettes[] = {
    {Color::FromHex(0x3D8BFF), Color::FromHex(0x2F3A56), Color::FromHex(0x4A2F1E)},
    {Color::FromHex(0xFF5A7A), Color::FromHex(0x3B2D5C), Color::FromHex(0xF2B33D)},
    {Color::FromHex(0x2EC27E), Color::FromHex(0x274060), Color::FromHex(0x1F1A17)},
    {Color::FromHex(0xFFB020), Color::FromHex(0x5B3A29), Color::FromHex(0x7A3E14)},
    {Color::FromHex(0x9B5DE5), Color::FromHex(0x2B2D42), Color::FromHex(0xD94F2B)},
    {Color::FromHex(0x00BBF9), Color::FromHex(0x3A3A3A), Color::FromHex(0x2E1F14)},
};
constexpr Color kOutline = Color::FromHex(0x2B2233);

struct Pose {
    float bob = 0.0f;       // lift of the whole figure, figure units
    float legSwing = 0.0f;  // degrees, front leg forward
    float armSwing = 0.0f;  // degrees, opposite to the legs
    float armRaise = 0.0f;  // degrees both arms lift sideways (180 = straight up)
    float headDrop = 0.0f;  // how far the head sinks (sad)
};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool Contains(const std::string& text, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return text.find(w) != std::string::npos; });
}

Pose PoseFor(const std::string& animation, float time) {
    std::string name = Lower(animation);
    Pose pose;
    float phase = time * 2.0f * Mathf::PI;
    if (Contains(name, {"run"})) {
        pose.legSwing = std::sin(phase * 2.2f) * 38.0f;
        pose.armSwing = -pose.legSwing;
        pose.bob = std::fabs(std::sin(phase * 2.2f)) * 0.06f;
    } else if (Contains(name, {"walk", "move"})) {
        pose.legSwing = std::sin(phase * 1.4f) * 22.0f;
        pose.armSwing = -pose.legSwing;
        pose.bob = std::fabs(std::sin(phase * 1.4f)) * 0.03f;
    } else if (Contains(name, {"win", "happy", "dance", "victory", "cheer"})) {
        pose.armRaise = 150.0f + std::sin(phase * 2.0f) * 15.0f;
        pose.bob = std::fabs(std::sin(phase * 1.5f)) * 0.1f;
    } else if (Contains(name, {"lose", "fail", "sad", "cry", "die", "dead"})) {
        pose.armRaise = -8.0f;
        pose.headDrop = 0.05f;
    } else {
        pose.bob = (std::sin(phase * 0.5f) * 0.5f + 0.5f) * 0.02f;
        pose.armSwing = std::sin(phase * 0.5f) * 4.0f;
    }
    return pose;
}

// The skin's palette, tinted by the current colour of the slots named after the parts.
Palette PaletteFor(Skeleton& skeleton) {
    size_t count = sizeof(kPalettes) / sizeof(kPalettes[0]);
    Palette palette = kPalettes[std::hash<std::string>{}(skeleton.skinName()) % count];
    auto tint = [&](const char* slot, Color& part) {
        if (Skeleton::Slot* found = skeleton.FindSlot(slot)) part = part * found->color;
    };
    tint("body", palette.shirt);
    tint("legs", palette.trousers);
    tint("hair", palette.hair);
    tint("skin", palette.skin);
    return palette;
}

// Places sprites in figure units: the box is kWorldSize big, feet at y = 0.
class FigurePainter {
public:
    FigurePainter(DrawList& list, const SpritePlacement& box) : list_(list), box_(box) {}

    Vector2 MapDirection(Vector2 d) const {
        return box_.axisX * (d.x / SkeletonFigure::kWorldSize.x) +
               box_.axisY * (d.y / SkeletonFigure::kWorldSize.y);
    }
    Vector2 Map(Vector2 p) const { return box_.origin + MapDirection(p); }

    void Blob(const char* sprite, Vector2 centre, Vector2 size, Color color) {
        Vector2 corner = centre - size * 0.5f;
        list_.Sprite(sprite,
                     SpritePlacement{Map(corner), MapDirection({size.x, 0.0f}),
                                     MapDirection({0.0f, size.y})},
                     color);
    }

    // A capsule hanging from `joint`, turned `angleDeg` from straight down (positive: forward).
    void Limb(Vector2 joint, float angleDeg, float length, float thickness, Color color) {
        float a = angleDeg * Mathf::Deg2Rad;
        Vector2 down(std::sin(a), -std::cos(a));
        Vector2 across(-down.y, down.x);
        Vector2 start = joint - across * (thickness * 0.5f) + down * length;
        list_.Sprite("Capsule",
                     SpritePlacement{Map(start), MapDirection(across * thickness),
                                     MapDirection(-down * length)},
                     color);
    }

private:
    DrawList& list_;
    SpritePlacement box_;
};

void DrawBody(FigurePainter& paint, const Pose& pose, const Palette& palette, bool female) {
    float lift = pose.bob;
    paint.Blob("Circle", {0.5f, 0.03f}, {0.55f, 0.08f}, Color(0, 0, 0, 0.18f));
    Vector2 hip(0.5f, 0.55f + lift);
    paint.Limb(hip + Vector2(-0.08f, 0.0f), -pose.legSwing, 0.5f, 0.16f, palette.trousers);
    paint.Limb(hip + Vector2(0.08f, 0.0f), pose.legSwing, 0.5f, 0.16f, palette.trousers);
    Vector2 shoulder(0.5f, 1.0f + lift);
    paint.Limb(shoulder + Vector2(-0.2f, 0.0f), -pose.armRaise + pose.armSwing, 0.42f, 0.13f,
               palette.skin);
    paint.Blob("Capsule", {0.5f, 0.8f + lift}, {0.42f, 0.56f}, palette.shirt);
    if (female) paint.Blob("Triangle", {0.5f, 0.66f + lift}, {0.6f, 0.36f}, palette.shirt);
    paint.Limb(shoulder + Vector2(0.2f, 0.0f), pose.armRaise + pose.armSwing, 0.42f, 0.13f,
               palette.skin);
}

void DrawHead(FigurePainter& paint, const Pose& pose, const Palette& palette, bool female) {
    Vector2 head(0.5f, 1.3f + pose.bob - pose.headDrop);
    if (female) {
        paint.Blob("Circle", head + Vector2(-0.24f, 0.1f), {0.2f, 0.2f}, palette.hair);
        paint.Blob("Capsule", head + Vector2(0.0f, 0.05f), {0.6f, 0.5f}, palette.hair);
    }
    paint.Blob("Circle", head, {0.5f, 0.5f}, palette.skin);
    paint.Blob("Capsule", head + Vector2(0.0f, 0.19f), {0.46f, 0.16f}, palette.hair);
    constexpr float kLook = 0.04f;  // the face turns to where the figure faces
    for (float side : {-0.09f, 0.09f}) {
        paint.Blob("Circle", head + Vector2(side + kLook, 0.02f), {0.07f, 0.07f}, kOutline);
    }
    paint.Blob("Capsule", head + Vector2(kLook, -0.1f), {0.12f, 0.035f}, kOutline);
}

}  // namespace

void SkeletonFigure::Draw(DrawList& list, SkeletonView& view, const SpritePlacement& box) {
    auto entry = view.state().GetCurrent(0);
    Pose pose = entry ? PoseFor(entry->animation().name, entry->trackTime()) : Pose();
    Skeleton& skeleton = view.skeleton();
    bool female = Contains(Lower(skeleton.data().name()), {"female", "girl", "woman"});
    SpritePlacement placed = box;
    if (skeleton.scaleX < 0.0f) {  // mirror about the box's vertical centre line
        placed.origin = box.origin + box.axisX;
        placed.axisX = -box.axisX;
    }
    FigurePainter paint(list, placed);
    Palette palette = PaletteFor(skeleton);
    DrawBody(paint, pose, palette, female);
    DrawHead(paint, pose, palette, female);
}

void SkeletonFigure::DrawInWorld(DrawList& list, SkeletonAnimation& figure, const Camera& camera) {
    Transform* t = figure.transform();
    Vector3 left(-kWorldSize.x * 0.5f, 0.0f, 0.0f);
    Vector2 origin = camera.WorldToScreen(t->TransformPoint(left));
    Vector2 right = camera.WorldToScreen(t->TransformPoint(Vector3(kWorldSize.x * 0.5f, 0, 0)));
    Vector2 top = camera.WorldToScreen(t->TransformPoint(left + Vector3(0, kWorldSize.y, 0)));
    Draw(list, figure, SpritePlacement{origin, right - origin, top - origin});
}
