// MeshFilter: registered so prefabs can carry meshes.
#include "engine/render/MeshFilter.h"

#include "engine/assets/ComponentRegistry.h"

LOODASH_REGISTER_COMPONENT(MeshFilter);
