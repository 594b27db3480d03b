// A piece of the level that the navigation mesh is built from: a box, a flat plane or a
// triangle list, placed by its object's Transform. Authored on ground and obstacle
// objects (or filled from code); NavMeshSurface collects the active ones when it builds.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class NavMeshGeometry;

enum class NavMeshSourceShape {
  Box = 0,        // size: full extents; solid inside, only its top may be walked on
  Plane = 1,      // size.x by size.z in the local x–z plane, facing local +y
  Triangles = 2,  // vertices and indices; a face is walkable when cross(b − a, c − a) points up
};

class NavMeshSource : public Component {
 public:
  NavMeshSourceShape shape = NavMeshSourceShape::Plane;
  glm::vec3 size{1.0f};             // m, local, >= 0 (Box: all three; Plane: x and z)
  glm::vec3 center{0.0f};           // m, local offset of the shape
  bool walkable = true;             // false: only in the way, never walked on (walls, houses)
  std::vector<glm::vec3> vertices;  // m, local; Triangles only
  std::vector<int> indices;         // three per triangle into vertices; Triangles only

  // Makes this a triangle-list source.
  void SetTriangles(std::vector<glm::vec3> newVertices, std::vector<int> newIndices);

  // Adds this source in world space; false, with a warning saying what to fix, when its
  // data cannot describe a shape.
  bool AppendTo(NavMeshGeometry& geometry) const;

  static void Describe(TypeInfo<NavMeshSource>& t) {
    t.Base<Component>();
    t.Field("shape", &NavMeshSource::shape);
    t.Field("size", &NavMeshSource::size, engine::NotNegative());
    t.Field("center", &NavMeshSource::center);
    t.Field("walkable", &NavMeshSource::walkable);
    t.Field("vertices", &NavMeshSource::vertices);
    t.Field("indices", &NavMeshSource::indices);
  }
};

}  // namespace engine
