// RectCloneSize: following another rectangle's size and position.
#include "game/toolkit/RectCloneSize.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/toolkit/ContentDimensionChangeCallBack.h"

// Awake subscribes to the followed rectangle's changes, and each change runs Resize, which reads
// both rectangles and sets the width, height and optionally position of its own. Awake does not
// call Resize itself.
LOODASH_REGISTER_COMPONENT(RectCloneSize);

void RectCloneSize::Visit(FieldVisitor& v) {
    v("smaller", smaller);
    v("applyPositon", applyPositon);
    v("follow", follow);
}

void RectCloneSize::Awake() {
    if (!follow) {
        Debug::LogError("RectCloneSize on '" + name() + "' has no rectangle to follow");
        return;
    }
    auto* watch = follow->gameObject()->AddComponent<ContentDimensionChangeCallBack>();
    // The followed object may outlive this one.
    watch->onChange.AddListener([self = Ref<RectCloneSize>(this)] {
        if (self) self->Resize();
    });
}

RectTransform* RectCloneSize::uiRect() {
    // The cast gives null for a transform that is not a UI one, which Resize reports.
    if (!_uiRect) _uiRect = dynamic_cast<RectTransform*>(transform());
    return _uiRect.get();
}

void RectCloneSize::Resize() {
    RectTransform* own = uiRect();
    if (!own || !follow) {
        Debug::LogError("RectCloneSize on '" + name() + "' needs its own and a followed UI rect");
        return;
    }
    const Rect target = follow->rect();
    const Rect current = own->rect();
    // With own width 300 and followed width 200, smaller gives 200; otherwise 300 stays.
    const float width = smaller ? target.width : std::max(current.width, target.width);
    const float height = smaller ? target.height : std::max(current.height, target.height);
    own->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
    own->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
    if (applyPositon) own->SetPosition(follow->position());
}
