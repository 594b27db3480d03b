/*
 * Turns what a MeshRenderer draws into the input of a NavMeshSource, in a single pass through
 * Fill. A solid piece becomes an unwalkable box taken from the world bounds. Otherwise the mesh's
 * triangles are filtered by world height and handed over in the source's own local space. The
 * checks that can fail come before the first write to the source's shape, centre or triangles, so
 * a false result leaves those as they were.
 */
#include "game/villagers/NavSourceFromRenderer.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

GALE_REGISTER_TYPE(NavSourceFromRenderer);

void NavSourceFromRenderer::Describe(engine::TypeInfo<NavSourceFromRenderer>& t) {
  t.Base<engine::Component>();
  t.Field("_renderer", &NavSourceFromRenderer::_renderer);
  t.Field("_source", &NavSourceFromRenderer::_source);
  t.Field("_solid", &NavSourceFromRenderer::_solid);
  t.Field("_waterline", &NavSourceFromRenderer::_waterline);
  t.Field("_margin", &NavSourceFromRenderer::_margin, engine::NotNegative());
}

bool NavSourceFromRenderer::Fill() {
  if (IsNull(_source)) _source = GetComponent<engine::NavMeshSource>();
  engine::NavMeshSource* source = _source.Get();
  const engine::MeshRenderer* renderer = _renderer.Get();
  if (source == nullptr || renderer == nullptr) {
    engine::Log::Warning("NavSourceFromRenderer on '{}' has no {}: set it, or the navigation mesh misses this piece",
                         GetGameObject().Name(), source == nullptr ? "NavMeshSource next to it" : "_renderer");
    return false;
  }
  const engine::Transform& own = source->GetTransform();
  if (_solid) {
    const engine::Bounds bounds = renderer->WorldBounds();
    source->shape = engine::NavMeshSourceShape::Box;
    source->walkable = false;
    // The block stands in world axes; the source's own object is expected unturned and unscaled.
    source->center = own.InverseTransformPoint(bounds.Center());
    // The margin counts twice on each axis because the centre stays put: bounds of 2 x 1 x 2 with
    // a margin of 0.5 give 3 x 2 x 3, so the block grows in height as well.
    source->size = bounds.Size() + glm::vec3(2.0f * _margin);
    return true;
  }
  const engine::Mesh* mesh = renderer->CurrentMesh();
  if (mesh == nullptr || mesh->TriangleCount() == 0) {
    engine::Log::Warning("NavSourceFromRenderer on '{}': '{}' draws no mesh to walk on", GetGameObject().Name(),
                         renderer->GetGameObject().Name());
    return false;
  }
  // Positions are needed in two spaces: source local for the result, world for the waterline. With
  // the source at height 2, a corner at world height 1 has local height -1 and would fail a
  // waterline of 0 if tested locally.
  const glm::mat4 toSource = own.WorldToLocal() * renderer->GetTransform().LocalToWorld();
  std::vector<glm::vec3> world;
  world.reserve(mesh->vertices.size());
  for (const engine::Vertex& v : mesh->vertices) world.push_back(glm::vec3(renderer->GetTransform().LocalToWorld() *
                                                                           glm::vec4(v.position, 1.0f)));
  std::vector<glm::vec3> vertices;
  vertices.reserve(mesh->vertices.size());
  for (const engine::Vertex& v : mesh->vertices) vertices.push_back(glm::vec3(toSource * glm::vec4(v.position, 1.0f)));
  std::vector<int> indices;
  indices.reserve(mesh->indices.size());
  for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
    const std::uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
    // One low corner drops the whole triangle: heights 0.4, 0.1 and -0.2 fail a waterline of 0,
    // while a corner exactly on it passes. Unused vertices stay in the list, so the kept indices
    // need no renumbering.
    if (world[a].y < _waterline || world[b].y < _waterline || world[c].y < _waterline) continue;
    indices.insert(indices.end(), {static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
  }
  if (indices.empty()) {
    engine::Log::Warning("NavSourceFromRenderer on '{}': all of '{}' lies below the waterline {:.2f} m",
                         GetGameObject().Name(), renderer->GetGameObject().Name(), _waterline);
    return false;
  }
  source->walkable = true;
  // The vertices are already relative to the source, so a centre left over from before would shift
  // the ground.
  source->center = glm::vec3(0.0f);
  source->SetTriangles(std::move(vertices), std::move(indices));
  return true;
}
