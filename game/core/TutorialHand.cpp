// TutorialHand: the loop of appearing, pressing, tracing, lifting and fading.
#include "game/core/TutorialHand.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/base/Debug.h"
#include "engine/base/Time.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

// Plays a looping gesture in which the look of the hand depends on the path and one clock. Update
// adds to elapsed, folds it into a single cycle, and Pose turns that time into position, scale and
// alpha. Spawn builds the hand from its prefab, hands over the path and calls Show, which sets the
// clock back to zero.
LOODASH_REGISTER_COMPONENT(TutorialHand);

TutorialHand* TutorialHand::Spawn(Transform* parent, std::vector<Vector3> path) {
    if (path.size() < 2) {
        Debug::LogError("TutorialHand: a path needs at least two points");
        return nullptr;
    }
    GameObject* prefab = Resources::LoadPrefab(kPrefabPath);
    GameObject* object = prefab ? Instantiate(prefab, parent) : nullptr;
    auto* hand = object ? object->GetComponent<TutorialHand>() : nullptr;
    if (!hand) {
        Debug::LogError(std::string("TutorialHand: ") + kPrefabPath + " has no TutorialHand");
        // The copy already exists when the component turns out to be absent, so it is destroyed
        // rather than left under the parent.
        if (object) Object::Destroy(object);
        return nullptr;
    }
    object->SetName("TutorialHand");
    // The path must be in place before Show, because Pose returns at once on an empty path.
    hand->path = std::move(path);
    hand->Show();
    return hand;
}

void TutorialHand::Visit(FieldVisitor& v) {
    v.state("path", path);
    v.state("elapsed", elapsed);
}

void TutorialHand::Awake() {
    sprite = gameObject()->GetComponentInChildren<SpriteRenderer>(true);
    // Pose multiplies this saved alpha, so the fades do not build on the previous frame's result.
    if (sprite) spriteColor = sprite->color;
}

void TutorialHand::Show() {
    gameObject()->SetActive(true);
    elapsed = 0.0f;
    Pose(0.0f);
}

void TutorialHand::Hide() {
    gameObject()->SetActive(false);
}

void TutorialHand::Update() {
    elapsed += Time::deltaTime();
    Pose(std::fmod(elapsed, CycleSeconds()));
}

float TutorialHand::TraceSeconds() const {
    // A path of 6 units takes 6 / 3 = 2 s; one of 1.2 units would take 0.4 s and is held at 0.8 s.
    return std::max(kMinTraceSeconds, PathLength() / kUnitsPerSecond);
}

float TutorialHand::CycleSeconds() const {
    return kAppearSeconds + kPressSeconds + TraceSeconds() + kLiftSeconds + kFadeSeconds +
           kPauseSeconds;
}

void TutorialHand::Pose(float t) {
    if (path.empty()) return;
    float alpha = 1.0f;
    float scale = kPressedScale;
    // The starting values describe a pressed, opaque hand at the end of the path; each branch
    // below changes just what differs.
    Vector3 at = path.back();
    const float traced = kAppearSeconds + kPressSeconds + TraceSeconds();
    if (t < kAppearSeconds) {
        at = path.front();
        alpha = t / kAppearSeconds;
        scale = 1.0f;
    } else if (t < kAppearSeconds + kPressSeconds) {
        at = path.front();
        // At t = 0.4 the press is half done: 1 - 0.15 * 0.1 / 0.2 = 0.925.
        scale = 1.0f - (1.0f - kPressedScale) * (t - kAppearSeconds) / kPressSeconds;
    } else if (t < traced) {
        const float done = (t - kAppearSeconds - kPressSeconds) / TraceSeconds();
        at = PointAlong(done * PathLength());
    } else if (t < traced + kLiftSeconds) {
        scale = kPressedScale + (1.0f - kPressedScale) * (t - traced) / kLiftSeconds;
    } else {
        scale = 1.0f;
        // This branch also covers the pause: the fade falls below zero there and the clamp keeps
        // the hand invisible until the cycle ends.
        alpha = std::max(0.0f, 1.0f - (t - traced - kLiftSeconds) / kFadeSeconds);
    }
    transform()->SetPosition(at);
    transform()->SetLocalScale(Vector3(scale, scale, 1.0f));
    if (sprite)
        sprite->color = Color(spriteColor.r, spriteColor.g, spriteColor.b, spriteColor.a * alpha);
}

float TutorialHand::PathLength() const {
    float length = 0.0f;
    for (size_t i = 1; i < path.size(); ++i)
        length += Vector3::Distance(path[i - 1], path[i]);
    return length;
}

Vector3 TutorialHand::PointAlong(float distance) const {
    for (size_t i = 1; i < path.size(); ++i) {
        const float segment = Vector3::Distance(path[i - 1], path[i]);
        // Two equal neighbouring points give a segment of length 0, which is skipped to avoid
        // dividing by it. With segments of 2 and 3 units, distance 3 leaves 1 for the second, a
        // third of the way along it.
        if (distance <= segment && segment > 0.0f)
            return Vector3::Lerp(path[i - 1], path[i], distance / segment);
        distance -= segment;
    }
    // Reached when rounding leaves the distance slightly beyond the last segment.
    return path.back();
}
