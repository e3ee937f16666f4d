// SkeletonFigure: a pose (limb angles, bob, head drop) from the animation name and time, a look
// for the worn skin, then the parts back to front, each a library sprite inside the figure's box.
#include "engine/render/SkeletonFigure.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldJson.h"
#include "engine/assets/Resources.h"
#include "engine/base/Color.h"
#include "engine/base/Debug.h"
#include "engine/base/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

// How one skin looks: colours of the parts, the hair style, the outfit and the accessories.
struct FigureLook {
    Color shirt;
    Color trousers;
    Color hair;
    Color skin = Color::FromHex(0xFFD2B0);
    Color accent = Color::FromHex(0xFFFFFF);
    std::string hairStyle = "short";
    std::string outfit = "shirt";
    std::vector<std::string> accessories;

    void Visit(FieldVisitor& v) {
        v("shirt", shirt);
        v("trousers", trousers);
        v("hair", hair);
        v("skin", skin);
        v("accent", accent);
        v("hairStyle", hairStyle);
        v("outfit", outfit);
        v("accessories", accessories);
    }
};

struct Palette {
    Color shirt;
    Color trousers;
    Color hair;
};

// Bright casual outfits for skins without an authored look; the skin name picks one.
constexpr Palette kPalettes[] = {
    {Color::FromHex(0x3D8BFF), Color::FromHex(0x2F3A56), Color::FromHex(0x4A2F1E)},
    {Color::FromHex(0xFF5A7A), Color::FromHex(0x3B2D5C), Color::FromHex(0xF2B33D)},
    {Color::FromHex(0x2EC27E), Color::FromHex(0x274060), Color::FromHex(0x1F1A17)},
    {Color::FromHex(0xFFB020), Color::FromHex(0x5B3A29), Color::FromHex(0x7A3E14)},
    {Color::FromHex(0x9B5DE5), Color::FromHex(0x2B2D42), Color::FromHex(0xD94F2B)},
    {Color::FromHex(0x00BBF9), Color::FromHex(0x3A3A3A), Color::FromHex(0x2E1F14)},
};
constexpr Color kOutline = Color::FromHex(0x2B2233);
constexpr float kLook = 0.04f;  // the face turns to where the figure faces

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

using HeadPart = void (*)(FigurePainter&, Vector2 head, const FigureLook&);
using BodyPart = void (*)(FigurePainter&, float lift, const FigureLook&);

// Hair: what hangs behind the head, then what sits on top of it.
struct HairStyle {
    HeadPart back;
    HeadPart front;
};

void NoPart(FigurePainter&, Vector2, const FigureLook&) {}
void HairCap(FigurePainter& paint, Vector2 head, const FigureLook& look) {
    paint.Blob("Capsule", head + Vector2(0.0f, 0.19f), {0.46f, 0.16f}, look.hair);
}
void LongHair(FigurePainter& paint, Vector2 head, const FigureLook& look) {
    paint.Blob("Capsule", head + Vector2(-0.12f, -0.05f), {0.44f, 0.62f}, look.hair);
}
void Ponytail(FigurePainter& paint, Vector2 head, const FigureLook& look) {
    paint.Limb(head + Vector2(-0.2f, 0.14f), -35.0f, 0.36f, 0.16f, look.hair);
}
void Bun(FigurePainter& paint, Vector2 head, const FigureLook& look) {
    HairCap(paint, head, look);
    paint.Blob("Circle", head + Vector2(-0.02f, 0.3f), {0.22f, 0.22f}, look.hair);
}
void Spikes(FigurePainter& paint, Vector2 head, const FigureLook& look) {
    for (float x : {-0.15f, 0.0f, 0.15f})
        paint.Blob("Triangle", head + Vector2(x, 0.3f), {0.16f, 0.18f}, look.hair);
    HairCap(paint, head, look);
}
void Curls(FigurePainter& paint, Vector2 head, const FigureLook& look) {
    constexpr Vector2 kCurls[] = {
        {-0.22f, 0.1f}, {-0.13f, 0.22f}, {0.0f, 0.26f}, {0.13f, 0.22f}, {0.22f, 0.1f}};
    for (Vector2 curl : kCurls)
        paint.Blob("Circle", head + curl, {0.18f, 0.18f}, look.hair);
}
void Hood(FigurePainter& paint, Vector2 head, const FigureLook& look) {
    paint.Blob("Circle", head + Vector2(-0.01f, 0.0f), {0.64f, 0.64f}, look.shirt);
}

const std::map<std::string, HairStyle>& HairStyles() {
    static const std::map<std::string, HairStyle> styles = {
        {"short", {NoPart, HairCap}},      {"long", {LongHair, HairCap}},
        {"ponytail", {Ponytail, HairCap}}, {"bun", {NoPart, Bun}},
        {"spiky", {NoPart, Spikes}},       {"curly", {NoPart, Curls}},
        {"hood", {Hood, HairCap}},         {"bald", {NoPart, NoPart}}};
    return styles;
}

void Skirt(FigurePainter& paint, float lift, const FigureLook& look) {
    paint.Blob("Triangle", {0.5f, 0.66f + lift}, {0.6f, 0.36f}, look.shirt);
}
void Overalls(FigurePainter& paint, float lift, const FigureLook& look) {
    paint.Blob("RoundedRect", {0.5f, 0.7f + lift}, {0.32f, 0.3f}, look.trousers);
    for (float x : {0.4f, 0.6f})
        paint.Blob("Capsule", {x, 0.9f + lift}, {0.05f, 0.22f}, look.trousers);
}
void Stripes(FigurePainter& paint, float lift, const FigureLook& look) {
    for (float y : {0.7f, 0.86f})
        paint.Blob("Capsule", {0.5f, y + lift}, {0.42f, 0.07f}, look.accent);
}
void SuitFront(FigurePainter& paint, float lift, const FigureLook&) {
    paint.Blob("Triangle", {0.5f, 0.96f + lift}, {0.2f, -0.16f}, Color::white());
}

const std::map<std::string, BodyPart>& Outfits() {
    static const std::map<std::string, BodyPart> outfits = {{"shirt", nullptr},
                                                            {"dress", Skirt},
                                                            {"overalls", Overalls},
                                                            {"stripes", Stripes},
                                                            {"suit", SuitFront}};
    return outfits;
}

void Tie(FigurePainter& paint, float lift, const FigureLook& look) {
    paint.Blob("Diamond", {0.5f, 0.86f + lift}, {0.09f, 0.24f}, look.accent);
}
void Scarf(FigurePainter& paint, float lift, const FigureLook& look) {
    paint.Blob("Capsule", {0.5f, 1.03f + lift}, {0.46f, 0.11f}, look.accent);
    paint.Blob("Capsule", {0.38f, 0.92f + lift}, {0.09f, 0.2f}, look.accent);
}
void Badge(FigurePainter& paint, float lift, const FigureLook& look) {
    paint.Blob("Star", {0.58f, 0.88f + lift}, {0.14f, 0.14f}, look.accent);
}

void Cap(FigurePainter& paint, Vector2 head, const FigureLook& look) {
    paint.Blob("Capsule", head + Vector2(0.0f, 0.2f), {0.52f, 0.22f}, look.accent);
    paint.Blob("Capsule", head + Vector2(0.17f, 0.13f), {0.34f, 0.07f}, look.accent);
}
void TopHat(FigurePainter& paint, Vector2 head, const FigureLook& look) {
    paint.Blob("RoundedRect", head + Vector2(0.0f, 0.38f), {0.32f, 0.3f}, look.accent);
    paint.Blob("Capsule", head + Vector2(0.0f, 0.23f), {0.54f, 0.07f}, look.accent);
}
void Crown(FigurePainter& paint, Vector2 head, const FigureLook& look) {
    for (float x : {-0.12f, 0.0f, 0.12f})
        paint.Blob("Triangle", head + Vector2(x, 0.33f), {0.13f, 0.16f}, look.accent);
    paint.Blob("RoundedRect", head + Vector2(0.0f, 0.25f), {0.38f, 0.08f}, look.accent);
}
void Bow(FigurePainter& paint, Vector2 head, const FigureLook& look) {
    for (float x : {0.06f, 0.24f})
        paint.Blob("Diamond", head + Vector2(x, 0.25f), {0.18f, 0.13f}, look.accent);
    paint.Blob("Circle", head + Vector2(0.15f, 0.25f), {0.07f, 0.07f}, look.accent * kOutline);
}
void Headband(FigurePainter& paint, Vector2 head, const FigureLook& look) {
    paint.Blob("Capsule", head + Vector2(0.0f, 0.13f), {0.52f, 0.07f}, look.accent);
}
void Headphones(FigurePainter& paint, Vector2 head, const FigureLook& look) {
    paint.Blob("Capsule", head + Vector2(0.0f, 0.25f), {0.5f, 0.07f}, look.accent);
    for (float x : {-0.25f, 0.25f})
        paint.Blob("Capsule", head + Vector2(x, 0.02f), {0.1f, 0.18f}, look.accent);
}
void Lenses(FigurePainter& paint, Vector2 head, const char* sprite, Vector2 size) {
    for (float side : {-0.09f, 0.09f})
        paint.Blob(sprite, head + Vector2(side + kLook, 0.02f), size, kOutline);
    paint.Blob("Capsule", head + Vector2(kLook, 0.03f), {0.08f, 0.02f}, kOutline);
}
void Glasses(FigurePainter& paint, Vector2 head, const FigureLook&) {
    Lenses(paint, head, "CircleOutline", {0.15f, 0.15f});
}
void Sunglasses(FigurePainter& paint, Vector2 head, const FigureLook&) {
    Lenses(paint, head, "RoundedRect", {0.15f, 0.1f});
}
void Mustache(FigurePainter& paint, Vector2 head, const FigureLook& look) {
    paint.Blob("Capsule", head + Vector2(kLook, -0.06f), {0.18f, 0.05f}, look.hair);
}

// Accessories worn on the body (drawn over the shirt) or on the head (over the hair).
struct Accessory {
    BodyPart body = nullptr;
    HeadPart head = nullptr;
};

const std::map<std::string, Accessory>& Accessories() {
    static const std::map<std::string, Accessory> accessories = {
        {"tie", {Tie, nullptr}},
        {"scarf", {Scarf, nullptr}},
        {"badge", {Badge, nullptr}},
        {"cap", {nullptr, Cap}},
        {"tophat", {nullptr, TopHat}},
        {"crown", {nullptr, Crown}},
        {"bow", {nullptr, Bow}},
        {"headband", {nullptr, Headband}},
        {"headphones", {nullptr, Headphones}},
        {"glasses", {nullptr, Glasses}},
        {"sunglasses", {nullptr, Sunglasses}},
        {"mustache", {nullptr, Mustache}}};
    return accessories;
}

// A part name the figure does not know is reported and replaced by the fallback's.
template <class Table>
void CheckName(const Table& table, std::string& name, const std::string& fallback,
               const std::string& path, FieldErrors& errors) {
    if (table.count(name)) return;
    errors.Add(path, "has no part named '" + name + "'");
    name = fallback;
}

void CheckLook(FigureLook& look, const FigureLook& fallback, const std::string& path,
               FieldErrors& errors) {
    CheckName(HairStyles(), look.hairStyle, fallback.hairStyle, path + "/hairStyle", errors);
    CheckName(Outfits(), look.outfit, fallback.outfit, path + "/outfit", errors);
    std::vector<std::string> known;
    for (size_t i = 0; i < look.accessories.size(); ++i) {
        std::string name = look.accessories[i];
        CheckName(Accessories(), name, "", path + "/accessories/" + std::to_string(i), errors);
        if (!name.empty()) known.push_back(name);
    }
    look.accessories = known;
}

// The look of a skin without an authored one: a palette picked by its name, and long hair
// with a dress for skeletons whose name says female.
FigureLook DefaultLook(const std::string& dataName, const std::string& skinName) {
    const Palette& palette =
        kPalettes[std::hash<std::string>{}(skinName) % (sizeof(kPalettes) / sizeof(kPalettes[0]))];
    FigureLook look;
    look.shirt = palette.shirt;
    look.trousers = palette.trousers;
    look.hair = palette.hair;
    if (Contains(Lower(dataName), {"female", "girl", "woman"})) {
        look.hairStyle = "long";
        look.outfit = "dress";
    }
    return look;
}

using LookTable = std::map<std::string, FigureLook>;

// The looks authored beside a skeleton asset ("<skeleton>Looks"): {"skins": {name: look}}.
// Colours and styles a look leaves out come from its default look.
LookTable ReadLooks(const std::string& dataName) {
    LookTable looks;
    const std::string path = dataName + "Looks";
    if (!Resources::Exists(path)) return looks;
    auto doc = Resources::LoadJson(path);
    if (!doc) return looks;
    FieldErrors errors;
    const nlohmann::json skins = doc->is_object() ? doc->value("skins", nlohmann::json()) : nullptr;
    if (!skins.is_object()) errors.Add("/skins", "expected an object of looks by skin name");
    for (auto it = skins.is_object() ? skins.begin() : skins.end(); it != skins.end(); ++it) {
        const FigureLook fallback = DefaultLook(dataName, it.key());
        FigureLook look = fallback;
        const std::string at = "/skins/" + it.key();
        if (!it.value().is_object()) {
            errors.Add(at, "expected an object");
            continue;
        }
        FieldJson::ReadObject([&look](FieldVisitor& v) { look.Visit(v); }, it.value(),
                              FieldReadMode::Asset, {}, at, errors);
        CheckLook(look, fallback, at, errors);
        looks[it.key()] = look;
    }
    for (const std::string& line : errors.lines)
        Debug::LogError("SkeletonFigure looks '" + path + "': " + line);
    return looks;
}

const LookTable& LooksOf(const std::string& dataName) {
    static std::map<std::string, LookTable> cache;
    auto it = cache.find(dataName);
    if (it == cache.end()) it = cache.emplace(dataName, ReadLooks(dataName)).first;
    return it->second;
}

// The worn skin's look, tinted by the current colour of the slots named after the parts.
FigureLook LookFor(Skeleton& skeleton) {
    const std::string& dataName = skeleton.data().name();
    const LookTable& looks = LooksOf(dataName);
    auto authored = looks.find(skeleton.skinName());
    FigureLook look =
        authored != looks.end() ? authored->second : DefaultLook(dataName, skeleton.skinName());
    auto tint = [&](const char* slot, Color& part) {
        if (Skeleton::Slot* found = skeleton.FindSlot(slot)) part = part * found->color;
    };
    tint("body", look.shirt);
    tint("legs", look.trousers);
    tint("hair", look.hair);
    tint("skin", look.skin);
    return look;
}

void DrawBody(FigurePainter& paint, const Pose& pose, const FigureLook& look) {
    float lift = pose.bob;
    paint.Blob("Circle", {0.5f, 0.03f}, {0.55f, 0.08f}, Color(0, 0, 0, 0.18f));
    Vector2 hip(0.5f, 0.55f + lift);
    paint.Limb(hip + Vector2(-0.08f, 0.0f), -pose.legSwing, 0.5f, 0.16f, look.trousers);
    paint.Limb(hip + Vector2(0.08f, 0.0f), pose.legSwing, 0.5f, 0.16f, look.trousers);
    Vector2 shoulder(0.5f, 1.0f + lift);
    paint.Limb(shoulder + Vector2(-0.2f, 0.0f), -pose.armRaise + pose.armSwing, 0.42f, 0.13f,
               look.skin);
    paint.Blob("Capsule", {0.5f, 0.8f + lift}, {0.42f, 0.56f}, look.shirt);
    if (BodyPart outfit = Outfits().at(look.outfit)) outfit(paint, lift, look);
    for (const std::string& name : look.accessories)
        if (BodyPart part = Accessories().at(name).body) part(paint, lift, look);
    paint.Limb(shoulder + Vector2(0.2f, 0.0f), pose.armRaise + pose.armSwing, 0.42f, 0.13f,
               look.skin);
}

void DrawHead(FigurePainter& paint, const Pose& pose, const FigureLook& look) {
    Vector2 head(0.5f, 1.3f + pose.bob - pose.headDrop);
    const HairStyle& hair = HairStyles().at(look.hairStyle);
    hair.back(paint, head, look);
    paint.Blob("Circle", head, {0.5f, 0.5f}, look.skin);
    hair.front(paint, head, look);
    for (float side : {-0.09f, 0.09f}) {
        paint.Blob("Circle", head + Vector2(side + kLook, 0.02f), {0.07f, 0.07f}, kOutline);
    }
    paint.Blob("Capsule", head + Vector2(kLook, -0.1f), {0.12f, 0.035f}, kOutline);
    for (const std::string& name : look.accessories)
        if (HeadPart part = Accessories().at(name).head) part(paint, head, look);
}

}  // namespace

void SkeletonFigure::Draw(DrawList& list, SkeletonView& view, const SpritePlacement& box) {
    auto entry = view.state().GetCurrent(0);
    Pose pose = entry ? PoseFor(entry->animation().name, entry->trackTime()) : Pose();
    Skeleton& skeleton = view.skeleton();
    SpritePlacement placed = box;
    if (skeleton.scaleX < 0.0f) {  // mirror about the box's vertical centre line
        placed.origin = box.origin + box.axisX;
        placed.axisX = -box.axisX;
    }
    FigurePainter paint(list, placed);
    FigureLook look = LookFor(skeleton);
    DrawBody(paint, pose, look);
    DrawHead(paint, pose, look);
}

void SkeletonFigure::DrawInWorld(DrawList& list, SkeletonAnimation& figure, const Camera& camera) {
    Transform* t = figure.transform();
    Vector3 left(-kWorldSize.x * 0.5f, 0.0f, 0.0f);
    Vector2 origin = camera.WorldToScreen(t->TransformPoint(left));
    Vector2 right = camera.WorldToScreen(t->TransformPoint(Vector3(kWorldSize.x * 0.5f, 0, 0)));
    Vector2 top = camera.WorldToScreen(t->TransformPoint(left + Vector3(0, kWorldSize.y, 0)));
    Draw(list, figure, SpritePlacement{origin, right - origin, top - origin});
}
