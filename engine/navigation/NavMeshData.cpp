/*
 * Frees the Detour mesh it was given, along with itself.
 */
#include "engine/navigation/NavMeshData.h"

#include <recastnavigation/DetourNavMesh.h>

namespace engine {

NavMeshData::~NavMeshData() { dtFreeNavMesh(_mesh); }

} // namespace engine
