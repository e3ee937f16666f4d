// Building a skeleton view from its settings and advancing it.
#include "engine/skeleton/SkeletonView.h"

#include "engine/base/Time.h"
#include "engine/reflect/FieldVisitor.h"

namespace {
// With no animations, skins or slots, FindAnimation gives null and HasSkin gives false for every
// name.
std::shared_ptr<const SkeletonData> Placeholder(const std::string& name) {
    return std::make_shared<const SkeletonData>(name, std::vector<SkeletonClip>{});
}
}  // namespace

SkeletonView::SkeletonView()
    : skeleton_(Placeholder("(no skeleton data)")), state_(Placeholder("(no skeleton data)")) {}

void SkeletonView::Visit(FieldVisitor& v) {
    v("skeletonDataAsset", skeletonDataAsset);
    v("initialSkinName", initialSkinName);
    v("animationName", animationName);
    v("loop", loop);
    v("timeScale", timeScale);
}

// Assigning a new Skeleton keeps references from skeleton() good, but replaces the slots, so
// pointers from FindSlot must be fetched again. Skin and scale also return to their defaults.
void SkeletonView::Use(std::shared_ptr<const SkeletonData> data) {
    skeleton_ = Skeleton(data);
    state_.SetData(std::move(data));
}

void SkeletonView::Initialize() {
    // An empty path skips Load, so a view with no asset set logs no load error.
    auto data = skeletonDataAsset.empty() ? nullptr : SkeletonData::Load(skeletonDataAsset);
    valid_ = data != nullptr;
    if (!valid_) {
        // The load error (if any) is already reported; do not add one per setting.
        Use(Placeholder(skeletonDataAsset.empty() ? "(no skeleton data on '" + name() + "')"
                                                  : skeletonDataAsset));
        return;
    }
    // Must come before the skin and animation, whose names are looked up in the new data.
    Use(std::move(data));
    if (!initialSkinName.empty()) skeleton_.SetSkin(initialSkinName);
    skeleton_.SetToSetupPose();
    if (!animationName.empty()) state_.SetAnimation(0, animationName, loop);
}

void SkeletonView::Update() {
    // A timeScale of 2 turns a 0.02 second frame into 0.04; 0 holds the animation still.
    state_.Update(Time::deltaTime() * timeScale);
}
