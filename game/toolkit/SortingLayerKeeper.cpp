// SortingLayerKeeper: registration and fields.
#include "game/toolkit/SortingLayerKeeper.h"

#include "engine/reflect/ComponentRegistry.h"

// Names the two authored sorting values for the field visitor, which reaches them by reference.
LOODASH_REGISTER_COMPONENT(SortingLayerKeeper);

void SortingLayerKeeper::Visit(FieldVisitor& v) {
    v("SortingLayerName", SortingLayerName);
    v("SortingOrder", SortingOrder);
}
