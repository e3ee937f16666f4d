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
    // The three colours without defaults are filled by DefaultLook from a palette, so a look
    // should start there and not from a bare FigureLook.
    Color shirt;
    Color trousers;
    Color hair;
    Color skin = Color::FromHex(0xFFD2B0);
    Color accent = Color::FromHex(0xFFFFFF);
    // These names are keys into HairStyles(), Outfits() and Builds(). Drawing looks them up with
    // at(), which throws on an unknown key, so authored names pass through CheckLook first.
    std::string hairStyle = "short";
    std::string outfit = "shirt";
    std::string build = "male";
    // An alpha of zero switches the whole rim pass off in DrawFigure.
    Color outline = Color::FromHex(0x2B2233);
    // False drops eyes, mouth and the build's face part, but accessories such as glasses are still
    // drawn.
    bool face = true;
    std::vector<std::string> accessories;

    // The strings are the JSON keys of an authored look. ReadLooks runs this over a copy of the
    // default look, so a new field has to be listed here before it can be authored.
    void Visit(FieldVisitor& v) {
        v("shirt", shirt);
        v("trousers", trousers);
        v("hair", hair);
        v("skin", skin);
        v("accent", accent);
        v("hairStyle", hairStyle);
        v("outfit", outfit);
        v("build", build);
        v("outline", outline);
        v("face", face);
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
// Fixed dark colour for eyes, mouth and lenses. It is separate from FigureLook::outline, so
// changing a skin's rim leaves the face as it is.
constexpr Color kOutline = Color::FromHex(0x2B2233);
// Added to the x of face parts, which moves them towards +x. Mirrored flips the whole box, so the
// same offset also works for a figure facing the other way.
constexpr float kLook = 0.04f;           // the face turns to where the figure faces
constexpr float kOutlineWidth = 0.035f;  // figure units; one rim around the whole silhouette

struct Pose {
    float bob = 0.0f;          // lift of the whole figure, figure units
    float legSwing = 0.0f;     // degrees, front leg forward
    float legsForward = 0.0f;  // degrees both legs swing forward together (hanging)
    float armSwing = 0.0f;     // degrees, opposite to the legs
    float armRaise = 0.0f;     // degrees both arms lift sideways (180 = straight up)
    // Ignored while gripHeight is above zero, because ArmOf then takes the length from the
    // distance to the grip.
    float armLength = 0.42f;
    float gripHeight = 0.0f;  // > 0: both hands meet on a grip this high, whatever armRaise says
    float lean = 0.0f;        // how far the head leans forward
    float headDrop = 0.0f;    // how far the head sinks (sad)
    bool grounded = true;     // hanging figures cast no shadow on the floor below
};

std::string Lower(std::string text) {
    // tolower is undefined for negative values other than EOF, so each character goes through
    // unsigned char first.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool Contains(const std::string& text, std::initializer_list<const char*> words) {
    // A plain substring test that respects case, which is why callers lower the text first. One
    // matching word is enough.
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return text.find(w) != std::string::npos; });
}

// 0 at the start of each beat, 1 at its middle: a bounce that lands softly.
float Hop(float time, float beatsPerSecond) {
    // With 1.25 beats per second a beat lasts 0.8 s: at 0 s the cosine is 1 and the result 0, at
    // 0.4 s the cosine is -1 and the result 1.
    return 0.5f - 0.5f * std::cos(time * beatsPerSecond * 2.0f * Mathf::PI);
}

Pose RunPose(float time) {
    Pose pose;
    // One stride cycle takes 1/2.2 s. The absolute value below makes the body rise twice per
    // cycle, highest (0.07) when the legs are furthest apart and lowest as they pass each other.
    float stride = std::sin(time * 2.0f * Mathf::PI * 2.2f);
    pose.legSwing = stride * 45.0f;
    pose.armSwing = -stride * 55.0f;
    pose.bob = std::fabs(stride) * 0.07f;
    pose.lean = 0.05f;
    return pose;
}

Pose WalkPose(float time) {
    Pose pose;
    float stride = std::sin(time * 2.0f * Mathf::PI * 1.4f);
    pose.legSwing = stride * 24.0f;
    pose.armSwing = -stride * 24.0f;
    pose.bob = std::fabs(stride) * 0.03f;
    return pose;
}

// Hanging from the rope: both hands together on the grip well above the head (never at the
// head or neck), legs dangling forward.
Pose SlidePose(float time) {
    // legsForward moves between 4 and 24 degrees, while the constant legSwing of 6 keeps the legs
    // 12 degrees apart. armRaise stays at zero because a grip height overrides it in ArmOf.
    Pose pose;
    float sway = std::sin(time * 2.0f * Mathf::PI * 0.8f);
    pose.gripHeight = SkeletonFigure::kGripHeight;
    pose.legsForward = 14.0f + sway * 10.0f;
    pose.legSwing = 6.0f;
    pose.grounded = false;
    return pose;
}

// A happy jump: arms up and waving, legs tucked while in the air.
Pose WinPose(float time) {
    // The absolute sine gives 2.2 jumps per second from a 1.1 Hz wave. Arms wave between 125 and
    // 165 degrees, and the legs spread up to 22 degrees either way at the top of a jump, closing
    // again on landing.
    Pose pose;
    float jump = std::fabs(std::sin(time * 2.0f * Mathf::PI * 1.1f));
    pose.bob = jump * 0.24f;
    pose.armRaise = 145.0f + std::sin(time * 2.0f * Mathf::PI * 2.2f) * 20.0f;
    pose.legSwing = jump * 22.0f;
    return pose;
}

Pose LosePose() {
    // Takes no time because the pose is still. ArmOf multiplies the raise by the side, so -8 turns
    // both hands inward, towards the body, instead of out.
    Pose pose;
    pose.armRaise = -8.0f;
    pose.headDrop = 0.05f;
    return pose;
}

// Breathing in place: a clear bounce with the arms following it.
Pose IdlePose(float time) {
    Pose pose;
    float hop = Hop(time, 1.25f);
    pose.bob = hop * 0.05f;
    pose.armRaise = hop * 10.0f;
    return pose;
}

Pose PoseFor(const std::string& animation, float time) {
    // The first match wins, so the order of these tests is part of the result: "sad_walk" walks,
    // because "walk" is tested before "sad". A name that matches nothing, including an empty one,
    // gets the idle pose.
    std::string name = Lower(animation);
    if (Contains(name, {"run"})) return RunPose(time);
    if (Contains(name, {"slide", "hang", "climb"})) return SlidePose(time);
    if (Contains(name, {"walk", "move"})) return WalkPose(time);
    if (Contains(name, {"win", "happy", "dance", "victory", "cheer"})) return WinPose(time);
    if (Contains(name, {"lose", "fail", "sad", "cry", "die", "dead"})) return LosePose();
    return IdlePose(time);
}

// One arm as drawn: from its shoulder, turned from straight down (positive: forward).
struct Arm {
    // In figure units, with the bob already included.
    Vector2 joint;
    float angleDeg;
    float length;
};

// Shared by DrawBody and HandArea, so the reported hand area stays as wide as the drawn arm.
constexpr float kArmThickness = 0.13f;

// `side` -1 is the far arm, +1 the near one. A grip pose points both arms at the grip.
Arm ArmOf(const Pose& pose, float shoulderOffset, float side) {
    // Draw and HandArea both get their arms from here, which keeps the reported hands on the drawn
    // ones.
    const Vector2 joint(0.5f + side * shoulderOffset, 1.0f + pose.bob);
    if (pose.gripHeight > 0.0f) {
        // The bob is added to fist and shoulder alike, so it cancels out of the reach and moves
        // the arms without bending the pose.
        const Vector2 fist(0.5f + side * SkeletonFigure::kGripHalfSpan, pose.gripHeight + pose.bob);
        const Vector2 reach = fist - joint;
        // Swapping the usual atan2 arguments and negating y measures the angle from straight down:
        // a reach of (0, -1) gives 0 degrees, (1, 0) gives 90 and (0, 1) gives 180.
        return {joint, std::atan2(reach.x, -reach.y) * Mathf::Rad2Deg, reach.magnitude()};
    }
    // The side's sign makes a positive raise open the arms away from the body: a raise of 10
    // contributes -10 degrees to the far arm and +10 to the near one.
    return {joint, side * pose.armRaise + pose.armSwing, pose.armLength};
}

Vector2 HandOf(const Arm& arm) {
    // Must use the same direction formula as FigurePainter::Limb, or the hand would leave the end
    // of the drawn arm. At 0 degrees the hand is straight below the shoulder, at 90 it is level
    // with it on the +x side.
    const float a = arm.angleDeg * Mathf::Deg2Rad;
    return arm.joint + Vector2(std::sin(a), -std::cos(a)) * arm.length;
}

// Figure units to the box: the box is kWorldSize big, feet at y = 0.
Vector2 MapDirectionToBox(const SpritePlacement& box, Vector2 d) {
    // Leaves the origin out, so it suits sizes and axes; positions go through MapToBox. Using the
    // box's axes as vectors keeps a rotated or mirrored box working without special cases.
    return box.axisX * (d.x / SkeletonFigure::kWorldSize.x) +
           box.axisY * (d.y / SkeletonFigure::kWorldSize.y);
}
Vector2 MapToBox(const SpritePlacement& box, Vector2 p) {
    return box.origin + MapDirectionToBox(box, p);
}

// Places sprites in figure units: the box is kWorldSize big, feet at y = 0.
class FigurePainter {
public:
    FigurePainter(DrawList& list, const SpritePlacement& box) : list_(list), box_(box) {}

    Vector2 MapDirection(Vector2 d) const { return MapDirectionToBox(box_, d); }
    Vector2 Map(Vector2 p) const { return MapToBox(box_, p); }

    // While `width` > 0 every part is drawn grown by it in one colour: the silhouette's rim.
    void SetRim(float width, Color color) {
        // Stays in force for later Blob and Limb calls until it is set again, so a pass that turns
        // the rim on must also set it back to zero.
        rim_ = width;
        rimColor_ = color;
    }

    void Blob(const char* sprite, Vector2 centre, Vector2 size, Color color) {
        if (rim_ > 0.0f) {
            // A negative size flips the sprite, so growth has to follow the sign: a height of
            // -0.16 with a rim of 0.035 becomes -0.23. Adding a plain positive amount would shrink
            // the part to -0.09 and its rim would vanish behind it.
            Vector2 grow(size.x < 0 ? -rim_ : rim_, size.y < 0 ? -rim_ : rim_);
            size = size + grow * 2.0f;
            // Replaces the alpha as well, so a translucent part such as the blush takes the
            // outline's opacity in the rim pass.
            color = rimColor_;
        }
        // Also right for negative sizes: the corner then lies on the opposite side and the axis
        // runs back across, so the centre does not move.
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
        if (rim_ > 0.0f) {
            // Moving the joint back by one rim and lengthening by two grows both ends equally: a
            // 0.5 leg with a rim of 0.035 becomes 0.57 long and still has the same middle.
            joint = joint - down * rim_;
            length += rim_ * 2.0f;
            thickness += rim_ * 2.0f;
            color = rimColor_;
        }
        // `down` turned a quarter counter-clockwise, so a limb hanging straight down gets across =
        // (1, 0).
        Vector2 across(-down.y, down.x);
        // The sprite's origin is at the free end of the limb and its y axis runs back up to the
        // joint, so an unturned limb shows the capsule upright and unflipped.
        Vector2 start = joint - across * (thickness * 0.5f) + down * length;
        list_.Sprite("Capsule",
                     SpritePlacement{Map(start), MapDirection(across * thickness),
                                     MapDirection(-down * length)},
                     color);
    }

private:
    // Held by reference and not owned, so the list must outlive the painter.
    DrawList& list_;
    SpritePlacement box_;
    float rim_ = 0.0f;
    Color rimColor_;
};

using HeadPart = void (*)(FigurePainter&, Vector2 head, const FigureLook&);
using BodyPart = void (*)(FigurePainter&, float lift, const FigureLook&);

// Male and female read apart at a glance: broad or slim shoulders, brows or lashes and blush.
struct Build {
    float torsoWidth;
    // Distance of either shoulder from the centre line x = 0.5; ArmOf applies the side.
    float shoulderOffset;
    // Drawn by DrawFace after the eyes and mouth, so it may cover them. DrawFace calls it without
    // a null test.
    HeadPart face;
};

// Uses the hair colour, so a bald figure's look still needs one.
void Brows(FigurePainter& paint, Vector2 head, const FigureLook& look) {
    for (float side : {-0.09f, 0.09f})
        paint.Blob("Capsule", head + Vector2(side + kLook, 0.1f), {0.1f, 0.035f}, look.hair);
}
void LashesAndLips(FigurePainter& paint, Vector2 head, const FigureLook&) {
    // The side is a sign here, not an offset, so it can mirror several distances: the eyes sit at
    // 0.09 and the lashes 0.04 further out, at 0.13 either side of the face's middle.
    for (float side : {-1.0f, 1.0f}) {
        Vector2 eye = head + Vector2(side * 0.09f + kLook, 0.02f);
        paint.Blob("Triangle", eye + Vector2(side * 0.04f, 0.045f), {0.035f, 0.05f}, kOutline);
        paint.Blob("Circle", head + Vector2(side * 0.15f + kLook, -0.06f), {0.09f, 0.06f},
                   Color(1.0f, 0.45f, 0.55f, 0.55f));
    }
    // Has the same centre as the mouth from DrawFace and is slightly larger (0.14 by 0.05 against
    // 0.12 by 0.035), so it covers it.
    paint.Blob("Capsule", head + Vector2(kLook, -0.1f), {0.14f, 0.05f}, Color::FromHex(0xD9485F));
}

const std::map<std::string, Build>& Builds() {
    // Built on the first call and then shared. The keys are the accepted values of a look's
    // "build", so adding an entry here is enough to make it authorable.
    static const std::map<std::string, Build> builds = {{"male", {0.46f, 0.22f, Brows}},
                                                        {"female", {0.36f, 0.17f, LashesAndLips}}};
    return builds;
}

// Hair: what hangs behind the head, then what sits on top of it.
struct HairStyle {
    HeadPart back;
    HeadPart front;
};

// Lets DrawHead call both hair parts without testing for null, so HairStyle entries must use this
// and not nullptr.
void NoPart(FigurePainter&, Vector2, const FigureLook&) {}
void HairCap(FigurePainter& paint, Vector2 head, const FigureLook& look) {
    paint.Blob("Capsule", head + Vector2(0.0f, 0.19f), {0.46f, 0.16f}, look.hair);
}
void LongHair(FigurePainter& paint, Vector2 head, const FigureLook& look) {
    // Shifted towards -x, away from where the face looks, so the hair falls down the back.
    paint.Blob("Capsule", head + Vector2(-0.12f, -0.05f), {0.44f, 0.62f}, look.hair);
}
void Ponytail(FigurePainter& paint, Vector2 head, const FigureLook& look) {
    // The negative angle swings the tail backwards, away from the face.
    paint.Limb(head + Vector2(-0.2f, 0.14f), -35.0f, 0.36f, 0.16f, look.hair);
}
void Bun(FigurePainter& paint, Vector2 head, const FigureLook& look) {
    HairCap(paint, head, look);
    paint.Blob("Circle", head + Vector2(-0.02f, 0.3f), {0.22f, 0.22f}, look.hair);
}
void Spikes(FigurePainter& paint, Vector2 head, const FigureLook& look) {
    for (float x : {-0.15f, 0.0f, 0.15f})
        paint.Blob("Triangle", head + Vector2(x, 0.3f), {0.16f, 0.18f}, look.hair);
    // The cap reaches up to 0.27 above the head's centre and the spikes start at 0.21, so the
    // overlap joins them into one shape.
    HairCap(paint, head, look);
}
void Curls(FigurePainter& paint, Vector2 head, const FigureLook& look) {
    constexpr Vector2 kCurls[] = {
        {-0.22f, 0.1f}, {-0.13f, 0.22f}, {0.0f, 0.26f}, {0.13f, 0.22f}, {0.22f, 0.1f}};
    for (Vector2 curl : kCurls)
        paint.Blob("Circle", head + curl, {0.18f, 0.18f}, look.hair);
}
void Hood(FigurePainter& paint, Vector2 head, const FigureLook& look) {
    // Wider than the 0.5 head by about 0.07 on each side. Because it is drawn behind the head,
    // just that border shows, in the shirt's colour.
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
    // Reaches from 0.48 to 0.84, past the hips at 0.55. DrawBody draws the legs earlier, so the
    // skirt hides their tops.
    paint.Blob("Triangle", {0.5f, 0.66f + lift}, {0.6f, 0.36f}, look.shirt);
}
void Overalls(FigurePainter& paint, float lift, const FigureLook& look) {
    // The bib ends at 0.85 and the straps begin at 0.79, so they overlap and leave no gap.
    paint.Blob("RoundedRect", {0.5f, 0.7f + lift}, {0.32f, 0.3f}, look.trousers);
    for (float x : {0.4f, 0.6f})
        paint.Blob("Capsule", {x, 0.9f + lift}, {0.05f, 0.22f}, look.trousers);
}
void Stripes(FigurePainter& paint, float lift, const FigureLook& look) {
    for (float y : {0.7f, 0.86f})
        paint.Blob("Capsule", {0.5f, y + lift}, {0.42f, 0.07f}, look.accent);
}
void SuitFront(FigurePainter& paint, float lift, const FigureLook&) {
    // The negative height turns the triangle upside down, giving a shirt front that narrows
    // downwards.
    paint.Blob("Triangle", {0.5f, 0.96f + lift}, {0.2f, -0.16f}, Color::white());
}

const std::map<std::string, BodyPart>& Outfits() {
    // A null entry means the plain torso is enough, and DrawBody tests for it. The key must still
    // exist, both for CheckLook to accept the name and for at() to find it.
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
    // Multiplying by the dark outline colour gives the knot a darker shade of whatever accent the
    // look has.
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
    // The same offsets as the eyes in DrawFace, so the lenses stay centred on them; move both
    // together.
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
void Horns(FigurePainter& paint, Vector2 head, const FigureLook& look) {
    for (float x : {-0.17f, 0.17f})
        paint.Blob("Triangle", head + Vector2(x, 0.27f), {0.13f, 0.2f}, look.accent);
}
void Fangs(FigurePainter& paint, Vector2 head, const FigureLook&) {
    // The dark mouth goes first so the white teeth show on top of it. Accessories follow the face
    // in DrawHead, so this also covers the ordinary mouth.
    paint.Blob("Capsule", head + Vector2(kLook, -0.1f), {0.2f, 0.07f}, kOutline);
    for (float x : {-0.05f, 0.05f})
        paint.Blob("Triangle", head + Vector2(x + kLook, -0.1f), {0.05f, -0.07f}, Color::white());
}

// Accessories worn on the body (drawn over the shirt) or on the head (over the hair).
struct Accessory {
    // Null means nothing is worn there. DrawBody and DrawHead both walk the look's full accessory
    // list, and each picks its own half.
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
        {"mustache", {nullptr, Mustache}},
        {"horns", {nullptr, Horns}},
        {"fangs", {nullptr, Fangs}}};
    return accessories;
}

// A part name the figure does not know is reported and replaced by the fallback's.
template <class Table>
void CheckName(const Table& table, std::string& name, const std::string& fallback,
               const std::string& path, FieldErrors& errors) {
    if (table.count(name)) return;
    // Has to come before the assignment below, which overwrites the name being reported.
    errors.Add(path, "has no part named '" + name + "'");
    name = fallback;
}

void CheckLook(FigureLook& look, const FigureLook& fallback, const std::string& path,
               FieldErrors& errors) {
    // Once this function returns, the names in the look are all keys of their tables, so the at()
    // calls while drawing cannot throw.
    CheckName(HairStyles(), look.hairStyle, fallback.hairStyle, path + "/hairStyle", errors);
    CheckName(Outfits(), look.outfit, fallback.outfit, path + "/outfit", errors);
    CheckName(Builds(), look.build, fallback.build, path + "/build", errors);
    std::vector<std::string> known;
    for (size_t i = 0; i < look.accessories.size(); ++i) {
        std::string name = look.accessories[i];
        // An empty fallback marks the entry for dropping. For {"cap", "wig", "tie"} the error
        // names index 1 of the authored list, and "cap" and "tie" remain in that order.
        CheckName(Accessories(), name, "", path + "/accessories/" + std::to_string(i), errors);
        if (!name.empty()) known.push_back(name);
    }
    look.accessories = known;
}

// The look of a skin without an authored one: a palette picked by its name, and long hair
// with a dress for skeletons whose name says female.
FigureLook DefaultLook(const std::string& dataName, const std::string& skinName) {
    // The remainder keeps the index within the table: with six palettes, a hash of 14 picks index
    // 2. The same name gets the same palette throughout a run, but std::hash may differ between
    // standard libraries, so the choice is not fixed across platforms.
    const Palette& palette =
        kPalettes[std::hash<std::string>{}(skinName) % (sizeof(kPalettes) / sizeof(kPalettes[0]))];
    FigureLook look;
    look.shirt = palette.shirt;
    look.trousers = palette.trousers;
    look.hair = palette.hair;
    // Tests the skeleton's name, not the skin's, so unauthored skins of one skeleton share a build
    // and differ in colours.
    if (Contains(Lower(dataName), {"female", "girl", "woman"})) {
        look.hairStyle = "long";
        look.outfit = "dress";
        look.build = "female";
    }
    return look;
}

using LookTable = std::map<std::string, FigureLook>;

// The looks authored beside a skeleton asset ("<skeleton>Looks"): {"skins": {name: look}}.
// Colours and styles a look leaves out come from its default look.
LookTable ReadLooks(const std::string& dataName) {
    LookTable looks;
    const std::string path = dataName + "Looks";
    // Having no looks file is normal and logs nothing here; the skins then use DefaultLook.
    if (!Resources::Exists(path)) return looks;
    auto doc = Resources::LoadJson(path);
    if (!doc) return looks;
    FieldErrors errors;
    // json::value throws on anything but an object, so the document's type is tested first. A
    // missing "skins" key gives null, which the next line reports.
    const nlohmann::json skins = doc->is_object() ? doc->value("skins", nlohmann::json()) : nullptr;
    if (!skins.is_object()) errors.Add("/skins", "expected an object of looks by skin name");
    // When skins is not an object the loop starts at its end and does nothing. Iterating an array
    // instead would make it.key() throw.
    for (auto it = skins.is_object() ? skins.begin() : skins.end(); it != skins.end(); ++it) {
        const FigureLook fallback = DefaultLook(dataName, it.key());
        // A separate copy, because CheckLook still needs the untouched fallback after the JSON has
        // been read over this one.
        FigureLook look = fallback;
        const std::string at = "/skins/" + it.key();
        if (!it.value().is_object()) {
            errors.Add(at, "expected an object");
            // The skin stays out of the table, so LookFor gives it the default look; the other
            // skins are still read.
            continue;
        }
        FieldJson::ReadObject([&look](FieldVisitor& v) { look.Visit(v); }, it.value(),
                              FieldReadMode::Asset, {}, at, errors);
        CheckLook(look, fallback, at, errors);
        // Stored even when errors were reported: one bad field does not cost the skin its other
        // authored values.
        looks[it.key()] = look;
    }
    for (const std::string& line : errors.lines)
        Debug::LogError("SkeletonFigure looks '" + path + "': " + line);
    return looks;
}

std::map<std::string, LookTable>& LookCache() {
    // Keyed by skeleton data name. LooksOf fills it on demand and ClearLookCache empties it.
    static std::map<std::string, LookTable> cache;
    return cache;
}

const LookTable& LooksOf(const std::string& dataName) {
    auto& cache = LookCache();
    auto it = cache.find(dataName);
    // An empty table is cached too, so a skeleton without a looks file is not looked up again on
    // each draw. Inserting into a std::map leaves earlier references valid; they hold until
    // ClearLookCache.
    if (it == cache.end()) it = cache.emplace(dataName, ReadLooks(dataName)).first;
    return it->second;
}

// The worn skin's look, tinted by the current colour of the slots named after the parts.
FigureLook LookFor(Skeleton& skeleton) {
    const std::string& dataName = skeleton.data().name();
    const LookTable& looks = LooksOf(dataName);
    auto authored = looks.find(skeleton.skinName());
    // A copy, so the tints below change this frame's look and not the cached one.
    FigureLook look =
        authored != looks.end() ? authored->second : DefaultLook(dataName, skeleton.skinName());
    auto tint = [&](const char* slot, Color& part) {
        // Multiplies, so a white slot leaves the part as it is. A skeleton without such a slot
        // keeps the look's own colour.
        if (Skeleton::Slot* found = skeleton.FindSlot(slot)) part = part * found->color;
    };
    tint("body", look.shirt);
    tint("legs", look.trousers);
    tint("hair", look.hair);
    tint("skin", look.skin);
    return look;
}

// The shadow stays on the ground and fades while the figure is up in the air.
void DrawShadow(FigurePainter& paint, const Pose& pose) {
    if (!pose.grounded) return;
    // The cap at 0.6 keeps some shadow even in a high jump: at the win pose's peak a bob of 0.24
    // gives a fade of 0.4 and an alpha of 0.088. The position below ignores the bob, which holds
    // the shadow on the floor.
    float fade = 1.0f - std::min(pose.bob * 2.5f, 0.6f);
    paint.Blob("Circle", {0.5f, 0.03f}, {0.6f, 0.09f}, Color(0, 0, 0, 0.22f * fade));
}

void DrawBody(FigurePainter& paint, const Pose& pose, const FigureLook& look) {
    // Parts are painted back to front: legs, far arm, torso, outfit, body accessories, near arm.
    // Moving a call changes what covers what.
    const Build& build = Builds().at(look.build);
    float lift = pose.bob;
    // The legs are 0.5 long, so in a standing pose they end 0.05 above the floor line, and the
    // torso's lower end at 0.52 covers their tops.
    Vector2 hip(0.5f, 0.55f + lift);
    // The swing has opposite signs for the two legs: at a run's full stride they stand at -45 and
    // +45 degrees. legsForward turns both the same way.
    paint.Limb(hip + Vector2(-0.08f, 0.0f), pose.legsForward - pose.legSwing, 0.5f, 0.16f,
               look.trousers);
    paint.Limb(hip + Vector2(0.08f, 0.0f), pose.legsForward + pose.legSwing, 0.5f, 0.16f,
               look.trousers);
    const Arm far = ArmOf(pose, build.shoulderOffset, -1.0f);
    paint.Limb(far.joint, far.angleDeg, far.length, kArmThickness, look.skin);
    paint.Blob("Capsule", {0.5f, 0.8f + lift}, {build.torsoWidth, 0.56f}, look.shirt);
    if (BodyPart outfit = Outfits().at(look.outfit)) outfit(paint, lift, look);
    for (const std::string& name : look.accessories)
        if (BodyPart part = Accessories().at(name).body) part(paint, lift, look);
    // Drawn last so the near arm passes in front of the torso, outfit and accessories.
    const Arm near = ArmOf(pose, build.shoulderOffset, 1.0f);
    paint.Limb(near.joint, near.angleDeg, near.length, kArmThickness, look.skin);
}

void DrawFace(FigurePainter& paint, Vector2 head, const FigureLook& look) {
    for (float side : {-0.09f, 0.09f}) {
        paint.Blob("Circle", head + Vector2(side + kLook, 0.02f), {0.07f, 0.08f}, kOutline);
    }
    paint.Blob("Capsule", head + Vector2(kLook, -0.1f), {0.12f, 0.035f}, kOutline);
    Builds().at(look.build).face(paint, head, look);
}

void DrawHead(FigurePainter& paint, const Pose& pose, const FigureLook& look) {
    // The head's lower edge is at 1.05 and the torso's top at 1.08, so they overlap slightly and
    // need no neck. Hair, face and head accessories are placed relative to this point and follow
    // its lean and drop.
    Vector2 head(0.5f + pose.lean, 1.3f + pose.bob - pose.headDrop);
    const HairStyle& hair = HairStyles().at(look.hairStyle);
    hair.back(paint, head, look);
    paint.Blob("Circle", head, {0.5f, 0.5f}, look.skin);
    hair.front(paint, head, look);
    if (look.face) DrawFace(paint, head, look);
    // Comes after hair and face so hats and glasses lie on top. List order decides which accessory
    // covers another.
    for (const std::string& name : look.accessories)
        if (HeadPart part = Accessories().at(name).head) part(paint, head, look);
}

// The rim pass first (every part grown, in the outline colour), then the parts themselves.
void DrawFigure(FigurePainter& paint, const Pose& pose, const FigureLook& look) {
    // Before the rim is set, so the shadow gets no outline.
    DrawShadow(paint, pose);
    if (look.outline.a > 0.0f) {
        // The whole figure is drawn grown and then again at normal size. Outlining part by part
        // would put lines inside the silhouette, for example where the near arm crosses the torso.
        paint.SetRim(kOutlineWidth, look.outline);
        DrawBody(paint, pose, look);
        DrawHead(paint, pose, look);
        // Without this reset the second pass would repeat the grown parts in the outline colour
        // and hide the figure.
        paint.SetRim(0.0f, look.outline);
    }
    DrawBody(paint, pose, look);
    DrawHead(paint, pose, look);
}

}  // namespace

namespace {
Pose CurrentPose(SkeletonView& view) {
    // Track 0 alone decides the pose. With nothing playing on it the figure stands still in the
    // default Pose, which differs from IdlePose's breathing.
    auto entry = view.state().GetCurrent(0);
    return entry ? PoseFor(entry->animation().name, entry->trackTime()) : Pose();
}

// A negative skeleton scaleX mirrors the figure about the box's vertical centre line.
SpritePlacement Mirrored(SkeletonView& view, const SpritePlacement& box) {
    SpritePlacement placed = box;
    // Just the sign counts, not the amount. With origin x 100 and an axis of 80, the mirrored box
    // starts at 180 and runs -80, so the centre stays at 140.
    if (view.skeleton().scaleX < 0.0f) {
        placed.origin = box.origin + box.axisX;
        placed.axisX = -box.axisX;
    }
    return placed;
}

SpritePlacement WorldBox(SkeletonAnimation& figure, const Camera& camera) {
    Transform* t = figure.transform();
    // The transform's own origin is the middle of the box's bottom edge, between the feet.
    const Vector2 size = SkeletonFigure::kWorldSize;
    Vector3 left(-size.x * 0.5f, 0.0f, 0.0f);
    Vector2 origin = camera.WorldToScreen(t->TransformPoint(left));
    Vector2 right = camera.WorldToScreen(t->TransformPoint(Vector3(size.x * 0.5f, 0, 0)));
    Vector2 top = camera.WorldToScreen(t->TransformPoint(left + Vector3(0, size.y, 0)));
    // Projecting three corners separately, instead of a position and a size, carries the
    // transform's rotation and scale into the two axes.
    return SpritePlacement{origin, right - origin, top - origin};
}
}  // namespace

void SkeletonFigure::Draw(DrawList& list, SkeletonView& view, const SpritePlacement& box) {
    // Mirroring is applied to the box once, so nothing further down needs to know which way the
    // figure faces.
    FigurePainter paint(list, Mirrored(view, box));
    DrawFigure(paint, CurrentPose(view), LookFor(view.skeleton()));
}

void SkeletonFigure::DrawInWorld(DrawList& list, SkeletonAnimation& figure, const Camera& camera) {
    Draw(list, figure, WorldBox(figure, camera));
}

Rect SkeletonFigure::HandArea(SkeletonView& view, const SpritePlacement& box) {
    // Pose, build and mirroring come from the same helpers as in Draw, so the area matches what is
    // drawn for the same view state. A change to how Draw places arms has to be made here as well.
    const Pose pose = CurrentPose(view);
    const float shoulder = Builds().at(LookFor(view.skeleton()).build).shoulderOffset;
    const SpritePlacement placed = Mirrored(view, box);
    const float r = kArmThickness * 0.5f;
    // Starting values beyond real coordinates, so the first corner replaces them. The loops run
    // for both hands, so they do not reach the result.
    Vector2 low(1e9f, 1e9f), high(-1e9f, -1e9f);
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 hand = HandOf(ArmOf(pose, shoulder, side));
        // All four corners are mapped because the box may be turned or mirrored, and then a hand's
        // lowest corner in figure units need not be the lowest in box space.
        for (Vector2 corner : {hand + Vector2(-r, -r), hand + Vector2(r, -r), hand + Vector2(-r, r),
                               hand + Vector2(r, r)}) {
            const Vector2 at = MapToBox(placed, corner);
            low = Vector2(std::min(low.x, at.x), std::min(low.y, at.y));
            high = Vector2(std::max(high.x, at.x), std::max(high.y, at.y));
        }
    }
    // One rectangle around both hands, so with the arms spread it also covers the space between
    // them.
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

Rect SkeletonFigure::HandAreaInWorld(SkeletonAnimation& figure, const Camera& camera) {
    return HandArea(figure, WorldBox(figure, camera));
}

void SkeletonFigure::ClearLookCache() {
    // The next LooksOf call for a skeleton reads its file again. This ends references that LooksOf
    // handed out, while looks from LookFor are copies and stay valid.
    LookCache().clear();
}
