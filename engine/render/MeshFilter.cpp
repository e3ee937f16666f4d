// MeshFilter: registered so prefabs can carry meshes.
#include "engine/render/MeshFilter.h"

#include "engine/reflect/ComponentRegistry.h"

LOODASH_REGISTER_COMPONENT(MeshFilter);
