// The browser's Detour calls: each one goes through the bridge (gale-nav.mjs) to the npm
// port of Recast/Detour, which keeps meshes and crowds in its own module under numbers.
// A mesh's query belongs to the mesh there, so the query pointer carries the mesh's number.
#include "engine/nav/DetourCalls.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <emscripten/emscripten.h>

#include "engine/nav/web/NavBridge.h"

namespace engine::detour {
namespace {

// Caps the corners of one path and sizes the stack buffer in Path: 256 corners of three floats
// make 768 floats.
constexpr int kMaxPathCorners = 256;

// Pointers arrive as byte addresses, so the shift by 2 turns them into HEAPF32 indices: address 64
// is float 16, and the subarray from 16 to 19 views x, y and z without copying. Returns the
// polygon ref and puts the point in out; if the bridge returns nothing, the result is 0 and out
// stays as it was.
EM_JS(int, GaleNavNearest, (int mesh, const float* p, const float* e, float* out), {
  var r = window.galeNav.nearest(mesh, HEAPF32.subarray(p >> 2, (p >> 2) + 3), HEAPF32.subarray(e >> 2, (e >> 2) + 3));
  if (!r) return 0;
  HEAPF32[out >> 2] = r[1];
  HEAPF32[(out >> 2) + 1] = r[2];
  HEAPF32[(out >> 2) + 2] = r[3];
  return r[0];
});

// Corners written to out (up to maxCorners); their count, or -1 when no path was found.
// *complete is set to whether the path reaches the end.
EM_JS(int, GaleNavPath, (int mesh, int startRef, const float* start, int endRef, const float* end, int maxPolys,
                         float* out, int* complete), {
  var r = window.galeNav.path(mesh, startRef >>> 0, HEAPF32.subarray(start >> 2, (start >> 2) + 3), endRef >>> 0,
                              HEAPF32.subarray(end >> 2, (end >> 2) + 3), maxPolys);
  if (!r) return -1;
  var n = Math.min(r.corners.length, maxPolys * 3);
  for (var i = 0; i < n; ++i) HEAPF32[(out >> 2) + i] = r.corners[i];
  HEAP32[complete >> 2] = r.complete ? 1 : 0;
  return n / 3;
});

// Returns the crowd's number; MakeCrowd takes a result of 0 or less as failure.
EM_JS(int, GaleNavCrowdCreate, (int mesh, int capacity, float radius), {
  return window.galeNav.crowdCreate(mesh, capacity, radius);
});
// Does nothing when the bridge is absent, so a crowd pointer can still be destroyed then.
EM_JS(void, GaleNavCrowdFree, (int crowd), { if (window.galeNav) window.galeNav.crowdFree(crowd); });
// params must point to eight floats in the order Packed writes them.
EM_JS(int, GaleNavAddAgent, (int crowd, const float* pos, const float* params), {
  return window.galeNav.addAgent(crowd, HEAPF32.subarray(pos >> 2, (pos >> 2) + 3),
                                 HEAPF32.subarray(params >> 2, (params >> 2) + 8));
});
EM_JS(void, GaleNavRemoveAgent, (int crowd, int index), { window.galeNav.removeAgent(crowd, index); });
EM_JS(void, GaleNavUpdateParams, (int crowd, int index, const float* params), {
  window.galeNav.updateParams(crowd, index, HEAPF32.subarray(params >> 2, (params >> 2) + 8));
});
// The ref crosses as a signed int and the unsigned shift by 0 restores it: 0x80000001 arrives as
// -2147483647 and becomes 2147483649.
EM_JS(int, GaleNavRequestTarget, (int crowd, int index, int ref, const float* pos), {
  return window.galeNav.requestTarget(crowd, index, ref >>> 0, HEAPF32.subarray(pos >> 2, (pos >> 2) + 3)) ? 1 : 0;
});
EM_JS(void, GaleNavRequestVelocity, (int crowd, int index, const float* v), {
  window.galeNav.requestVelocity(crowd, index, HEAPF32.subarray(v >> 2, (v >> 2) + 3));
});
EM_JS(void, GaleNavResetTarget, (int crowd, int index), { window.galeNav.resetTarget(crowd, index); });
EM_JS(void, GaleNavUpdate, (int crowd, float dt), { window.galeNav.update(crowd, dt); });
EM_JS(void, GaleNavStop, (int crowd, int index), { window.galeNav.stop(crowd, index); });
// The bridge fills the caller's 28 floats through the view. Agent reads them by position, so both
// sides must keep the same layout.
EM_JS(int, GaleNavAgent, (int crowd, int index, float* out), {
  return window.galeNav.agent(crowd, index, HEAPF32.subarray(out >> 2, (out >> 2) + 28)) ? 1 : 0;
});

dtNavMeshQuery* QueryOfMesh(int mesh) { return reinterpret_cast<dtNavMeshQuery*>(static_cast<std::uintptr_t>(mesh)); }
int MeshOfQuery(const dtNavMeshQuery* q) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(q)); }
int Id(const dtCrowd* crowd) { return navbridge::IdOfCrowd(crowd); }

// AddAgent and UpdateParams both send this layout, so a new order here needs the same change in
// the bridge. The flags travel as a float, which holds whole numbers up to 2^24 exactly.
std::array<float, 8> Packed(const dtCrowdAgentParams& p) {
  return {p.radius,           p.height,
          p.maxAcceleration,  p.maxSpeed,
          p.collisionQueryRange, p.pathOptimizationRange,
          p.separationWeight, static_cast<float>(p.updateFlags)};
}

}  // namespace

// Nothing to release: the pointer is only the mesh's number, and NavMeshDeleter frees the mesh
// itself.
void QueryFree::operator()(dtNavMeshQuery* /*query*/) const {}
void CrowdFree::operator()(dtCrowd* crowd) const { GaleNavCrowdFree(Id(crowd)); }

// Mesh 7 gives a query pointer of value 7, so the query is usable only as long as that mesh lives.
QueryPtr MakeQuery(dtNavMesh* mesh) { return QueryPtr(QueryOfMesh(navbridge::IdOfMesh(mesh))); }

std::optional<glm::vec3> Nearest(dtNavMeshQuery* query, const glm::vec3& point, const glm::vec3& halfExtents,
                                 dtPolyRef& polyRef) {
  glm::vec3 nearest(0.0f);
  // Passing the address of x relies on glm::vec3 holding its three floats in a row. polyRef is
  // written in both outcomes, and is 0 when nothing was found.
  polyRef = static_cast<dtPolyRef>(GaleNavNearest(MeshOfQuery(query), &point.x, &halfExtents.x, &nearest.x));
  if (polyRef == 0) return std::nullopt;
  return nearest;
}

std::optional<NavMeshPath> Path(dtNavMeshQuery* query, dtPolyRef startRef, const glm::vec3& start, dtPolyRef endRef,
                                const glm::vec3& end, int maxPolys) {
  // GaleNavPath writes at most maxPolys * 3 floats, so this bound keeps it inside straight: a
  // request for 1000 becomes 256, which can fill the 768 floats but not pass them. The same number
  // limits the polygons asked of the bridge.
  maxPolys = std::min(maxPolys, kMaxPathCorners);
  float straight[kMaxPathCorners * 3];
  int complete = 0;
  const int cornerCount = GaleNavPath(MeshOfQuery(query), static_cast<int>(startRef), &start.x,
                                      static_cast<int>(endRef), &end.x, maxPolys, straight, &complete);
  // Only a negative count means no path; a count of 0 yields a path without corners.
  if (cornerCount < 0) return std::nullopt;
  NavMeshPath path;
  path.complete = complete != 0;
  path.corners.reserve(static_cast<std::size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i) path.corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  return path;
}

CrowdPtr MakeCrowd(dtNavMesh* mesh, int capacity, float maxAgentRadius) {
  const int crowd = GaleNavCrowdCreate(navbridge::IdOfMesh(mesh), capacity, maxAgentRadius);
  return crowd > 0 ? CrowdPtr(navbridge::CrowdFromId(crowd)) : nullptr;
}

int AddAgent(dtCrowd* crowd, const glm::vec3& position, const dtCrowdAgentParams& params) {
  // Packed's array is a temporary that lives until the call returns, so the bridge has to copy
  // whatever it keeps.
  return GaleNavAddAgent(Id(crowd), &position.x, Packed(params).data());
}

void RemoveAgent(dtCrowd* crowd, int index) { GaleNavRemoveAgent(Id(crowd), index); }

void UpdateParams(dtCrowd* crowd, int index, const dtCrowdAgentParams& params) {
  GaleNavUpdateParams(Id(crowd), index, Packed(params).data());
}

bool RequestTarget(dtCrowd* crowd, int index, dtPolyRef ref, const glm::vec3& position) {
  return GaleNavRequestTarget(Id(crowd), index, static_cast<int>(ref), &position.x) != 0;
}

void RequestVelocity(dtCrowd* crowd, int index, const glm::vec3& velocity) {
  GaleNavRequestVelocity(Id(crowd), index, &velocity.x);
}

void ResetTarget(dtCrowd* crowd, int index) { GaleNavResetTarget(Id(crowd), index); }

void Halt(dtCrowd* crowd, int index) { GaleNavStop(Id(crowd), index); }

void Update(dtCrowd* crowd, float dt) { GaleNavUpdate(Id(crowd), dt); }

AgentState Agent(dtCrowd* crowd, int index) {
  std::array<float, 28> raw{};
  AgentState s;
  // Without an answer from the bridge the caller gets a default AgentState.
  if (GaleNavAgent(Id(crowd), index, raw.data()) == 0) return s;
  s.position = {raw[0], raw[1], raw[2]};
  s.velocity = {raw[3], raw[4], raw[5]};
  s.target = {raw[6], raw[7], raw[8]};
  s.targetState = static_cast<int>(raw[9]);
  // The count bounds the loop below. Detour's limit is 4 corners, so corners take raw[12] to
  // raw[23] and flags raw[24] to raw[27], which is where the 28 comes from; a larger count would
  // read and write past the arrays.
  s.cornerCount = std::clamp(static_cast<int>(raw[10]), 0, DT_CROWDAGENT_MAX_CORNERS);
  s.active = raw[11] != 0.0f;
  for (int i = 0; i < s.cornerCount; ++i) {
    // Corner 1, for example, is raw[15], raw[16] and raw[17], with its flag in raw[25].
    s.corners[static_cast<std::size_t>(i)] = {raw[12 + i * 3], raw[13 + i * 3], raw[14 + i * 3]};
    s.cornerFlags[static_cast<std::size_t>(i)] = static_cast<unsigned char>(raw[24 + i]);
  }
  return s;
}

}  // namespace engine::detour
