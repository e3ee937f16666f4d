// Renderer: the base of everything drawn in the world. RenderSystem draws the enabled renderers
// of active objects through the main camera, back to front by (sorting layer, sortingOrder,
// hierarchy order). Sorting layers come from SortingLayers.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

class Camera;
class DrawList;

class Renderer : public Behaviour {
public:
    void Visit(FieldVisitor& v) override;

    // Appends this renderer's triangles, mapped through `camera` to screen pixels.
    virtual void Draw(DrawList& list, const Camera& camera) = 0;

    // The layer's id; an unknown sortingLayerName counts as "Default" (and is reported once).
    int sortingLayerID() const;
    // Sets the layer by id; an unknown id is reported and the layer stays as it was.
    void SetSortingLayerID(int id);

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

private:
    mutable std::string reportedLayer_;  // the unknown name already reported
};
