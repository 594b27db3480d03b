/*
 * Builds triangle meshes for simple solids and flat shapes, and keeps a cache that hands out one
 * mesh per distinct description. SharedPrimitive looks a description up and, on a miss, calls
 * BuildPrimitive, which picks the generator for its kind. Round solids list their profile as rows
 * that AddRevolution sweeps around the y axis, and AddCap closes their flat ends. Triangles all
 * pass through AddOutward, which settles the winding from the vertex normals, so a generator must
 * supply right normals but may list corners in either direction.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Replaces zero and negative sizes, because later steps normalize or divide by them: a cone with
// radius and height 0 would otherwise normalize a zero vector for its side normal.
constexpr float kMinSize = 1e-4f;

// Three segments are the fewest that enclose an area, and 256 bounds the vertex count: 2 becomes 3
// and 1000 becomes 256.
int ClampSegments(int segments) { return std::clamp(segments, 3, 256); }
float Positive(float v) { return std::max(v, kMinSize); }

// Adds a triangle that faces the way its vertices' normals point, whatever order it came in.
void AddOutward(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const glm::vec3& pa = m.vertices[a].position;
  const glm::vec3 face = glm::cross(m.vertices[b].position - pa, m.vertices[c].position - pa);
  const glm::vec3 normal = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
  // A negative dot product means the face looks away from the summed normals, and swapping two
  // corners turns it over. A zero-area triangle gives 0 and keeps its order.
  if (glm::dot(face, normal) < 0.0f) std::swap(b, c);
  m.AddTriangle(a, b, c);
}

// The corners must follow the quad's outline, in either direction: the split runs from a to c, and
// a crossed order would not cover the quad.
void AddQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  AddOutward(m, a, b, c);
  AddOutward(m, a, c, d);
}

glm::vec3 Around(float angle) { return {std::cos(angle), 0.0f, std::sin(angle)}; }

// A flat disc at height y facing `up` (+1) or down (-1).
void AddCap(Mesh& m, float radius, float y, float up, int segments) {
  const glm::vec3 normal(0.0f, up, 0.0f);
  const std::uint32_t centre = m.AddVertex({0, y, 0}, normal, {0.5f, 0.5f});
  const std::uint32_t first = static_cast<std::uint32_t>(m.vertices.size());
  // Runs one step past the last segment so that first + i + 1 below exists for the closing
  // triangle; 24 segments give 25 rim vertices.
  for (int i = 0; i <= segments; ++i) {
    const glm::vec3 dir = Around(glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments));
    m.AddVertex(dir * radius + glm::vec3(0, y, 0), normal, {0.5f + dir.x * 0.5f, 0.5f + dir.z * 0.5f});
  }
  for (int i = 0; i < segments; ++i) AddOutward(m, centre, first + i, first + i + 1);
}

// Rows of a surface of revolution, each (radius, y, normal in the x=1 meridian), stitched
// into quads; rows of zero radius become triangle fans.
struct Row {
  float radius;
  float y;
  glm::vec2 normal;  // (outward, up), unit
  float v;
};

// Each row gets segments + 1 vertices, the last on the same spot as the first, so that u ends at 1
// instead of running back to 0 across the closing quad. With 24 segments the stride is 25, so the
// second row starts at base + 25.
void AddRevolution(Mesh& m, const std::vector<Row>& rows, int segments) {
  const std::uint32_t base = static_cast<std::uint32_t>(m.vertices.size());
  const std::uint32_t stride = static_cast<std::uint32_t>(segments + 1);
  for (const Row& row : rows) {
    for (int i = 0; i <= segments; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(segments);
      const glm::vec3 dir = Around(glm::two_pi<float>() * u);
      const glm::vec3 normal = glm::normalize(dir * row.normal.x + glm::vec3(0, row.normal.y, 0));
      m.AddVertex(dir * row.radius + glm::vec3(0, row.y, 0), normal, {u, row.v});
    }
  }
  for (std::uint32_t r = 0; r + 1 < rows.size(); ++r) {
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
      const std::uint32_t a = base + r * stride + i;
      const std::uint32_t b = a + 1;
      const std::uint32_t c = a + stride + 1;
      const std::uint32_t d = a + stride;
      // The vertices of a zero-radius row share one point, so half of each quad there has no area
      // and is left out: a and b coincide when row r is the tip, c and d when the next row is.
      // Generators therefore write a tip's radius as exactly 0.
      if (rows[r].radius <= 0.0f) AddOutward(m, a, c, d);
      else if (rows[r + 1].radius <= 0.0f) AddOutward(m, a, b, d);
      else AddQuad(m, a, b, c, d);
    }
  }
}

}  // namespace

// Matches the whole name, case included, and gives nullopt for anything else. A new kind must also
// be added to PrimitiveKindName, PrimitiveKindNames and BuildPrimitive.
std::optional<PrimitiveKind> PrimitiveKindFromName(std::string_view name) {
  static constexpr std::pair<std::string_view, PrimitiveKind> kNames[] = {
      {"box", PrimitiveKind::Box},         {"sphere", PrimitiveKind::Sphere}, {"cylinder", PrimitiveKind::Cylinder},
      {"cone", PrimitiveKind::Cone},       {"capsule", PrimitiveKind::Capsule}, {"plane", PrimitiveKind::Plane},
      {"ring", PrimitiveKind::Ring}};
  for (const auto& [n, kind] : kNames)
    if (n == name) return kind;
  return std::nullopt;
}

std::string_view PrimitiveKindName(PrimitiveKind kind) {
  switch (kind) {
    case PrimitiveKind::Box: return "box";
    case PrimitiveKind::Sphere: return "sphere";
    case PrimitiveKind::Cylinder: return "cylinder";
    case PrimitiveKind::Cone: return "cone";
    case PrimitiveKind::Capsule: return "capsule";
    case PrimitiveKind::Plane: return "plane";
    case PrimitiveKind::Ring: return "ring";
  }
  return "box";
}

std::string_view PrimitiveKindNames() { return "box, sphere, cylinder, cone, capsule, plane, ring"; }

Mesh MakeBox(const glm::vec3& size) {
  Mesh m;
  const glm::vec3 h = glm::max(size, glm::vec3(kMinSize)) * 0.5f;
  // Each face: its normal and two axes spanning it.
  const glm::vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                 {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                 {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
  for (const auto& f : faces) {
    const glm::vec3 n = f[0];
    // Faces do not share vertices, since a corner of the box needs a different normal on each of
    // its three faces; that makes 24 vertices.
    const std::uint32_t first = static_cast<std::uint32_t>(m.vertices.size());
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2& c : corners) {
      // The normal picks the face and the two axes move to its corner, then h scales the result.
      // For size (2, 4, 6), h is (1, 2, 3), and corner (-1, -1) of the +x face goes from (1, -1,
      // -1) to (1, -2, -3).
      const glm::vec3 p = (n + f[1] * c.x + f[2] * c.y) * h;
      m.AddVertex(p, n, (c + 1.0f) * 0.5f);
    }
    AddQuad(m, first, first + 1, first + 2, first + 3);
  }
  return m;
}

Mesh MakeSphere(float radius, int segments) {
  segments = ClampSegments(segments);
  radius = Positive(radius);
  // 24 segments give 12 rings, so 13 rows. 3 segments would give 1 ring, which is two poles and no
  // volume, hence the minimum of 2.
  const int rings = std::max(2, segments / 2);
  std::vector<Row> rows;
  for (int r = 0; r <= rings; ++r) {
    const float phi = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
    // The sine of a float pi is not exactly 0, and AddRevolution knows a pole only by a radius
    // that is not above 0.
    const float s = r == 0 || r == rings ? 0.0f : std::sin(phi);
    rows.push_back({radius * s, radius * std::cos(phi), {std::sin(phi), std::cos(phi)},
                    1.0f - static_cast<float>(r) / static_cast<float>(rings)});
  }
  Mesh m;
  AddRevolution(m, rows, segments);
  return m;
}

Mesh MakeCylinder(float radius, float height, int segments) {
  segments = ClampSegments(segments);
  radius = Positive(radius);
  const float h = Positive(height) * 0.5f;
  Mesh m;
  // The side and the caps keep separate rim vertices, so the shading has a hard edge there instead
  // of blending the two normals.
  AddRevolution(m, {{radius, -h, {1, 0}, 0.0f}, {radius, h, {1, 0}, 1.0f}}, segments);
  AddCap(m, radius, h, 1.0f, segments);
  AddCap(m, radius, -h, -1.0f, segments);
  return m;
}

Mesh MakeCone(float radius, float height, int segments) {
  segments = ClampSegments(segments);
  radius = Positive(radius);
  height = Positive(height);
  const float h = height * 0.5f;
  // Perpendicular to the side, as (outward, up). With radius 3 and height 4 the side runs along
  // (-3, 4) and the normal is (0.8, 0.6), whose dot product with it is 0.
  const glm::vec2 slope = glm::normalize(glm::vec2(height, radius));
  Mesh m;
  AddRevolution(m, {{radius, -h, slope, 0.0f}, {0.0f, h, slope, 1.0f}}, segments);
  AddCap(m, radius, -h, -1.0f, segments);
  return m;
}

Mesh MakeCapsule(float radius, float height, int segments) {
  segments = ClampSegments(segments);
  radius = Positive(radius);
  // What remains of half the height above the half-sphere: height 2 and radius 0.5 leave 0.5. A
  // height below twice the radius leaves 0, and the result is a sphere of the full radius, taller
  // than asked.
  const float halfBody = std::max(0.0f, Positive(height) * 0.5f - radius);
  const int capRings = std::max(2, segments / 4);
  std::vector<Row> rows;
  for (int r = 0; r <= capRings; ++r) {  // top half-sphere, tip first
    const float phi = glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(capRings);
    rows.push_back({r == 0 ? 0.0f : radius * std::sin(phi), halfBody + radius * std::cos(phi),
                    {std::sin(phi), std::cos(phi)}, 0.0f});
  }
  // The equator is added a second time, lower by the body's length; the quads between the two
  // equator rows form the straight side.
  for (int r = 0; r <= capRings; ++r) {  // bottom half-sphere, equator first
    const float phi = glm::half_pi<float>() * (1.0f + static_cast<float>(r) / static_cast<float>(capRings));
    rows.push_back({r == capRings ? 0.0f : radius * std::sin(phi), -halfBody + radius * std::cos(phi),
                    {std::sin(phi), std::cos(phi)}, 0.0f});
  }
  const float total = 2.0f * (halfBody + radius);
  // Taken from the height, not the row number, so the texture runs evenly up the axis: with
  // halfBody and radius 0.5, the upper equator at y = 0.5 gets 0.75.
  for (Row& row : rows) row.v = (row.y + halfBody + radius) / total;
  Mesh m;
  AddRevolution(m, rows, segments);
  return m;
}

Mesh MakePlane(float sizeX, float sizeZ) {
  const float hx = Positive(sizeX) * 0.5f;
  const float hz = Positive(sizeZ) * 0.5f;
  const glm::vec3 up(0, 1, 0);
  Mesh m;
  m.AddVertex({-hx, 0, -hz}, up, {0, 0});
  m.AddVertex({hx, 0, -hz}, up, {1, 0});
  m.AddVertex({hx, 0, hz}, up, {1, 1});
  m.AddVertex({-hx, 0, hz}, up, {0, 1});
  AddQuad(m, 0, 1, 2, 3);
  return m;
}

Mesh MakeRing(float innerRadius, float outerRadius, int segments) {
  segments = ClampSegments(segments);
  outerRadius = Positive(outerRadius);
  // The outer radius is made positive first, because std::clamp needs its lower bound not to
  // exceed its upper one.
  innerRadius = std::clamp(innerRadius, 0.0f, outerRadius);
  const glm::vec3 up(0, 1, 0);
  Mesh m;
  for (int i = 0; i <= segments; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec3 dir = Around(glm::two_pi<float>() * u);
    m.AddVertex(dir * innerRadius, up, {u, 0.0f});
    m.AddVertex(dir * outerRadius, up, {u, 1.0f});
  }
  // Vertices alternate inner, outer, so step i owns 2i and 2i + 1 and the next step 2i + 2 and 2i
  // + 3; the order here walks round the quad.
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i)
    AddQuad(m, 2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2);
  return m;
}

Mesh MakeFunnel(float bottomRadius, float topRadius, float height, float flare, int segments, int rows) {
  segments = ClampSegments(segments);
  rows = std::clamp(rows, 1, 128);
  height = Positive(height);
  bottomRadius = Positive(bottomRadius);
  topRadius = Positive(topRadius);
  flare = std::max(flare, 0.1f);
  // From radius 1 to 3, flare 2 gives 1.5 halfway up, where flare 1 gives 2. Both ends are
  // positive, so no row becomes a tip.
  auto radiusAt = [&](float v) { return bottomRadius + (topRadius - bottomRadius) * std::pow(v, flare); };
  std::vector<Row> ring;
  for (int r = 0; r <= rows; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(rows);
    const float dv = 1.0f / static_cast<float>(rows);
    const float slope = (radiusAt(std::min(1.0f, v + dv * 0.5f)) - radiusAt(std::max(0.0f, v - dv * 0.5f))) /
                        (height * dv);
    // A radius that grows upwards tilts the outward normal down, hence the minus sign.
    ring.push_back({radiusAt(v), v * height, glm::normalize(glm::vec2(1.0f, -slope)), v});
  }
  Mesh m;
  AddRevolution(m, ring, segments);
  return m;
}

Mesh BuildPrimitive(const PrimitiveShape& s) {
  switch (s.kind) {
    case PrimitiveKind::Box: return MakeBox(s.size);
    case PrimitiveKind::Sphere: return MakeSphere(s.radius, s.segments);
    case PrimitiveKind::Cylinder: return MakeCylinder(s.radius, s.height, s.segments);
    case PrimitiveKind::Cone: return MakeCone(s.radius, s.height, s.segments);
    case PrimitiveKind::Capsule: return MakeCapsule(s.radius, s.height, s.segments);
    case PrimitiveKind::Plane: return MakePlane(s.size.x, s.size.z);
    case PrimitiveKind::Ring: return MakeRing(s.innerRadius, s.radius, s.segments);
  }
  return MakeBox(s.size);
}

std::shared_ptr<const Mesh> SharedPrimitive(const PrimitiveShape& s, bool faceted) {
  // Keyed by every field: shapes that differ only in fields their kind ignores simply get two meshes.
  using Key = std::tuple<int, float, float, float, float, float, float, int, bool>;
  // Weak pointers let a mesh die with its last holder; the next request finds the entry expired,
  // builds again and overwrites it.
  static std::map<Key, std::weak_ptr<const Mesh>> cache;
  // A field added to PrimitiveShape must be added here too, or shapes that differ only in it would
  // share a mesh.
  const Key key{static_cast<int>(s.kind), s.size.x, s.size.y, s.size.z, s.radius, s.innerRadius, s.height,
                s.segments, faceted};
  if (auto it = cache.find(key); it != cache.end())
    if (auto alive = it->second.lock()) return alive;
  auto mesh = std::make_shared<const Mesh>(faceted ? Faceted(BuildPrimitive(s)) : BuildPrimitive(s));
  cache[key] = mesh;
  // Sweeps dead entries only once the map has grown large. Live ones stay, so the size may remain
  // above 4096.
  if (cache.size() > 4096) std::erase_if(cache, [](const auto& e) { return e.second.expired(); });
  return mesh;
}

}  // namespace engine
