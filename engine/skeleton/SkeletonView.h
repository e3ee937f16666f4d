// SkeletonView: what a skeleton figure in the world (SkeletonAnimation) and one in the UI
// (SkeletonGraphic) share — the data asset, the initial skin and animation settings, the
// live Skeleton and its AnimationState, advanced every Update by the scaled frame time.
// Settings are applied when the view wakes; code that changes them later calls Initialize.
// The state and skeleton always exist and stay the same objects, so handlers added before
// the view wakes keep listening; without data every name is reported as unknown.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

class SkeletonView : public Behaviour {
public:
    SkeletonView();

    void Visit(FieldVisitor& v) override;
    void Awake() override { Initialize(); }
    void Update() override;

    // Rebuilds the skeleton and state from the settings: data, skin, animation on track 0.
    void Initialize();
    // Whether the skeleton data asset was loaded.
    bool valid() const { return valid_; }
    Skeleton& skeleton() { return skeleton_; }
    AnimationState& state() { return state_; }

    std::string skeletonDataAsset;  // resource path, e.g. "Skeletons/Male"
    std::string initialSkinName;
    std::string animationName;
    bool loop = false;
    float timeScale = 1.0f;

private:
    void Use(std::shared_ptr<const SkeletonData> data);

    bool valid_ = false;
    Skeleton skeleton_;
    AnimationState state_;
};
