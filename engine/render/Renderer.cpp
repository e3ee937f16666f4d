// Renderer: sorting fields shared by every world renderer.
#include "engine/render/Renderer.h"

#include "engine/base/Debug.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/SortingLayers.h"

// Keeps the sorting layer as a name, which Visit hands to the field visitor, and looks the id up
// on each request. Setting by id is translated to a name first, so the two cannot disagree.
void Renderer::Visit(FieldVisitor& v) {
    v("sortingLayerName", sortingLayerName);
    v("sortingOrder", sortingOrder);
}

int Renderer::sortingLayerID() const {
    int id = SortingLayers::IdOf(sortingLayerName);
    if (id >= 0) return id;
    // Logs once while the bad name stays the same; a different bad name is reported anew.
    if (reportedLayer_ != sortingLayerName) {
        reportedLayer_ = sortingLayerName;
        Debug::LogError(std::string(typeName()) + " on \"" + name() + "\": no sorting layer \"" +
                        sortingLayerName + "\", drawing it on \"Default\"");
    }
    return SortingLayers::DefaultId();
}

void Renderer::SetSortingLayerID(int id) {
    std::string layer = SortingLayers::NameOf(id);
    if (layer.empty()) {
        Debug::LogError(std::string(typeName()) + " on \"" + name() + "\": no sorting layer id " +
                        std::to_string(id));
        return;
    }
    sortingLayerName = layer;
}
