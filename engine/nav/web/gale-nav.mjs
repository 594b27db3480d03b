// The navigation bridge of the browser build: the engine's navigation (engine/nav/web) calls
// these through EM_JS with numbers and typed arrays, and they drive the npm port of
// Recast/Detour, which runs as a WebAssembly module of its own. Meshes, queries and crowds
// are kept here by number. The Recast pipeline and the crowd settings are the desktop
// builder's and world's, step for step.
import {
  init, Raw, NavMesh, NavMeshQuery, NavMeshCreateParams, RecastBuildContext,
  VerticesArray, TrianglesArray, TriangleAreasArray, UnsignedIntArray, createRcConfig, calcGridSize,
  allocHeightfield, createHeightfield, markWalkableTriangles, rasterizeTriangles,
  filterLowHangingWalkableObstacles, filterLedgeSpans, filterWalkableLowHeightSpans,
  allocCompactHeightfield, buildCompactHeightfield, erodeWalkableArea, buildDistanceField, buildRegions,
  allocContourSet, buildContours, allocPolyMesh, buildPolyMesh, allocPolyMeshDetail, buildPolyMeshDetail,
  createNavMeshData, freeHeightfield, freeCompactHeightfield, freeContourSet, freePolyMesh, freePolyMeshDetail,
} from '@recast-navigation/core';

const RC_NULL_AREA = 0;
const RC_WALKABLE_AREA = 63;
const WALKABLE_FLAG = 1;

const meshes = new Map();  // id → { navMesh, query }
const crowds = new Map();  // id → { raw, mesh }
let nextId = 1;

// The desktop builder's pipeline; { id } or { error: 'the step that failed' }.
function build(vertices, indices, walkable, s, bmin, bmax) {
  const ctx = new RecastBuildContext();
  const held = [];
  const cleanup = () => { for (const free of held.reverse()) free(); ctx.destroy(); };
  const fail = (step) => { cleanup(); return { error: step }; };
  const cfg = createRcConfig({
    cs: s.cellSize, ch: s.cellHeight, walkableSlopeAngle: s.maxSlope,
    walkableHeight: Math.ceil(s.agentHeight / s.cellHeight),
    walkableClimb: Math.floor(s.maxClimb / s.cellHeight),
    walkableRadius: Math.ceil(s.agentRadius / s.cellSize),
    maxEdgeLen: Math.trunc(12 / s.cellSize), maxSimplificationError: 1.3,
    minRegionArea: 8 * 8, mergeRegionArea: 20 * 20, maxVertsPerPoly: 6,
    detailSampleDist: s.cellSize * 6, detailSampleMaxError: s.cellHeight,
  });
  const grid = calcGridSize(bmin, bmax, cfg.cs);
  cfg.width = grid.width;
  cfg.height = grid.height;
  const nverts = vertices.length / 3;
  const ntris = indices.length / 3;
  const hf = allocHeightfield();
  held.push(() => hf && freeHeightfield(hf));
  if (!createHeightfield(ctx, hf, cfg.width, cfg.height, bmin, bmax, cfg.cs, cfg.ch)) return fail('allocate the voxel grid');
  const verts = new VerticesArray();
  verts.copy(vertices);
  const tris = new TrianglesArray();
  tris.copy(indices);
  const areas = new TriangleAreasArray();
  areas.resize(ntris);
  held.push(() => { verts.destroy(); tris.destroy(); areas.destroy(); });
  markWalkableTriangles(ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas);
  // Slope first, then keep obstacles' faces out whatever their slope.
  for (let i = 0; i < ntris; ++i) if (walkable[i] === 0) areas.set(i, RC_NULL_AREA);
  if (!rasterizeTriangles(ctx, verts, nverts, tris, areas, ntris, hf, cfg.walkableClimb)) return fail('rasterize the triangles');
  filterLowHangingWalkableObstacles(ctx, cfg.walkableClimb, hf);
  filterLedgeSpans(ctx, cfg.walkableHeight, cfg.walkableClimb, hf);
  filterWalkableLowHeightSpans(ctx, cfg.walkableHeight, hf);
  const chf = allocCompactHeightfield();
  held.push(() => freeCompactHeightfield(chf));
  if (!buildCompactHeightfield(ctx, cfg.walkableHeight, cfg.walkableClimb, hf, chf)) return fail('build the compact heightfield');
  if (!erodeWalkableArea(ctx, cfg.walkableRadius, chf)) return fail('erode the walkable area');
  if (!buildDistanceField(ctx, chf)) return fail('build the distance field');
  if (!buildRegions(ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail('build the regions');
  const cset = allocContourSet();
  held.push(() => freeContourSet(cset));
  if (!buildContours(ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, cset, 1)) return fail('trace the contours');
  const pmesh = allocPolyMesh();
  held.push(() => freePolyMesh(pmesh));
  if (!buildPolyMesh(ctx, cset, cfg.maxVertsPerPoly, pmesh)) return fail('build the polygons');
  const dmesh = allocPolyMeshDetail();
  held.push(() => freePolyMeshDetail(dmesh));
  if (!buildPolyMeshDetail(ctx, pmesh, chf, cfg.detailSampleDist, cfg.detailSampleMaxError, dmesh)) return fail('build the detail mesh');
  const npolys = pmesh.npolys();
  if (npolys === 0) { cleanup(); return { empty: true }; }
  if (pmesh.nverts() >= 0xffff) { cleanup(); return { tooMany: true }; }
  for (let i = 0; i < npolys; ++i) pmesh.setFlags(i, pmesh.areas(i) === RC_WALKABLE_AREA ? WALKABLE_FLAG : 0);
  const params = new NavMeshCreateParams();
  params.setPolyMeshCreateParams(pmesh);
  params.setPolyMeshDetailCreateParams(dmesh);
  params.setWalkableHeight(s.agentHeight);
  params.setWalkableRadius(s.agentRadius);
  params.setWalkableClimb(s.maxClimb);
  params.setCellSize(cfg.cs);
  params.setCellHeight(cfg.ch);
  params.setBuildBvTree(true);
  const data = createNavMeshData(params);
  params.destroy();
  cleanup();
  if (!data.success) return { error: 'create the Detour data', detour: true };
  const navMesh = new NavMesh();
  if (!navMesh.initSolo(data.navMeshData)) {
    navMesh.destroy();
    return { error: 'load the polygon data', detour: true };
  }
  const query = new NavMeshQuery(navMesh, { maxNodes: 2048 });
  const id = nextId++;
  meshes.set(id, { navMesh, query });
  return { id };
}

function freeMesh(id) {
  const m = meshes.get(id);
  if (!m) return;
  meshes.delete(id);
  m.query.destroy();
  m.navMesh.destroy();
}

const xyz = (a, i = 0) => ({ x: a[i], y: a[i + 1], z: a[i + 2] });

// Nearest walkable point and its polygon within the half extents: [ref, x, y, z] or null.
function nearest(id, p, e) {
  const m = meshes.get(id);
  if (!m) return null;
  const r = m.query.findNearestPoly(xyz(p), { halfExtents: xyz(e) });
  if (!r.success || r.nearestRef === 0) return null;
  return [r.nearestRef, r.nearestPoint.x, r.nearestPoint.y, r.nearestPoint.z];
}

// The desktop's CalculatePath from snapped ends: { complete, corners: [x,y,z,...] } or null.
function path(id, startRef, start, endRef, end, maxPolys) {
  const m = meshes.get(id);
  if (!m) return null;
  const found = m.query.findPath(startRef, endRef, xyz(start), xyz(end), { maxPathPolys: maxPolys });
  const polys = found.polys;
  try {
    const count = polys.size;
    if (!found.success || count === 0) return null;
    const last = polys.get(count - 1);
    const complete = last === endRef;
    let goal = xyz(end);
    if (!complete) goal = m.query.closestPointOnPoly(last, goal).closestPoint;
    const straight = m.query.findStraightPath(xyz(start), goal, polys, { maxStraightPathPoints: maxPolys });
    try {
      if (!straight.success) return null;
      const corners = [];
      for (let i = 0; i < straight.straightPathCount * 3; ++i) corners.push(straight.straightPath.get(i));
      return { complete, corners };
    } finally {
      straight.straightPath.destroy();
      straight.straightPathFlags.destroy();
      straight.straightPathRefs.destroy();
    }
  } finally {
    polys.destroy();
  }
}

function crowdCreate(meshId, capacity, radius) {
  const m = meshes.get(meshId);
  if (!m) return 0;
  const raw = Raw.Detour.allocCrowd();
  if (!raw.init(capacity, radius, m.navMesh.raw.getNavMesh())) {
    Raw.Detour.freeCrowd(raw);
    return 0;
  }
  const id = nextId++;
  crowds.set(id, { raw, params: new Raw.Module.dtCrowdAgentParams() });
  return id;
}

function crowdFree(id) {
  const c = crowds.get(id);
  if (!c) return;
  crowds.delete(id);
  Raw.destroy(c.params);
  Raw.Detour.freeCrowd(c.raw);
}

// p: radius, height, maxAcceleration, maxSpeed, collisionQueryRange, pathOptimizationRange,
// separationWeight, updateFlags.
function fillParams(c, p) {
  const q = c.params;
  q.radius = p[0]; q.height = p[1]; q.maxAcceleration = p[2]; q.maxSpeed = p[3];
  q.collisionQueryRange = p[4]; q.pathOptimizationRange = p[5]; q.separationWeight = p[6];
  q.updateFlags = p[7]; q.obstacleAvoidanceType = 0; q.queryFilterType = 0;
  return q;
}

const api = {
  build, freeMesh, nearest, path, crowdCreate, crowdFree,
  addAgent(id, pos, p) { const c = crowds.get(id); return c ? c.raw.addAgent([pos[0], pos[1], pos[2]], fillParams(c, p)) : -1; },
  removeAgent(id, i) { const c = crowds.get(id); if (c) c.raw.removeAgent(i); },
  updateParams(id, i, p) { const c = crowds.get(id); if (c) c.raw.updateAgentParameters(i, fillParams(c, p)); },
  requestTarget(id, i, ref, pos) { const c = crowds.get(id); return !!c && c.raw.requestMoveTarget(i, ref, [pos[0], pos[1], pos[2]]); },
  requestVelocity(id, i, v) { const c = crowds.get(id); return !!c && c.raw.requestMoveVelocity(i, [v[0], v[1], v[2]]); },
  resetTarget(id, i) { const c = crowds.get(id); if (c) c.raw.resetMoveTarget(i); },
  update(id, dt) { const c = crowds.get(id); if (c) c.raw.update(dt, undefined); },
  stop(id, i) {
    const c = crowds.get(id);
    if (!c) return;
    const a = c.raw.getEditableAgent(i);
    for (let k = 0; k < 3; ++k) { a.set_vel(k, 0); a.set_dvel(k, 0); a.set_nvel(k, 0); }
  },
  // The agent as the world reads it, into out (Float32Array of 3+3+3+1+1+1+4*3+4 = 28):
  // npos, vel, targetPos, targetState, ncorners, active, cornerVerts, cornerFlags.
  agent(id, i, out) {
    const c = crowds.get(id);
    if (!c) return false;
    const a = c.raw.getAgent(i);
    for (let k = 0; k < 3; ++k) { out[k] = a.get_npos(k); out[3 + k] = a.get_vel(k); out[6 + k] = a.get_targetPos(k); }
    out[9] = a.targetState;
    const n = a.ncorners;
    out[10] = n;
    out[11] = a.active ? 1 : 0;
    for (let k = 0; k < n * 3 && k < 12; ++k) out[12 + k] = a.get_cornerVerts(k);
    for (let k = 0; k < n && k < 4; ++k) out[24 + k] = a.get_cornerFlags(k);
    return true;
  },
};

window.galeNavReady = init().then(() => { window.galeNav = api; });
