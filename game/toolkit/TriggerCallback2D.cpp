// TriggerCallback2D: the Viewless filter.
#include "game/toolkit/TriggerCallback2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

// Passes a trigger contact on to the given list unless the other collider is null or the
// TriggerCallback2D found for it is Viewless.
LOODASH_REGISTER_COMPONENT(TriggerCallback2D);

void TriggerCallback2D::Report(const Contact& list, Collider2D* other) {
    if (!other) return;
    const auto* marker = other->GetComponentInParent<TriggerCallback2D>();
    if (marker && marker->Viewless) return;
    list.Invoke(gameObject(), other);
}
