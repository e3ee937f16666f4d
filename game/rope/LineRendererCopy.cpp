// LineRendererCopy: the copy only runs when the source's points changed.
#include "game/rope/LineRendererCopy.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/LineRenderer.h"

// Compares the points in the late step, so a rope redrawn during Update has the same shape in both
// lines that frame; a missing line, or a source that is its own line, changes nothing.
LOODASH_REGISTER_COMPONENT(LineRendererCopy);

void LineRendererCopy::Visit(FieldVisitor& v) {
    v("source", source);
}

void LineRendererCopy::LateUpdate() {
    LineRenderer* own = GetComponent<LineRenderer>();
    if (!source || !own || source.get() == own) return;
    if (own->GetPositions() != source->GetPositions()) own->SetPositions(source->GetPositions());
}
