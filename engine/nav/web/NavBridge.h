// The browser build's calls into the navigation bridge (gale-nav.mjs), which drives the npm
// port of Recast/Detour in its own WebAssembly module. Meshes and crowds live there and are
// named here by number; a NavMeshPtr or a crowd pointer of engine/nav carries that number
// (never dereferenced) so that NavMeshWorld's declarations stay the desktop's.
#pragma once

#include <cstdint>

class dtNavMesh;
class dtCrowd;

namespace engine::navbridge {

inline dtNavMesh* MeshFromId(int id) { return reinterpret_cast<dtNavMesh*>(static_cast<std::uintptr_t>(id)); }
inline int IdOfMesh(const dtNavMesh* mesh) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(mesh)); }
inline dtCrowd* CrowdFromId(int id) { return reinterpret_cast<dtCrowd*>(static_cast<std::uintptr_t>(id)); }
inline int IdOfCrowd(const dtCrowd* crowd) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(crowd)); }

void FreeMesh(int mesh);

}  // namespace engine::navbridge
