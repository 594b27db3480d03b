#include "engine/render/RenderService.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Gl.h"
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlProgramCache.h"
#include "engine/render/GlShader.h"
#include "engine/render/GlTexture.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RendererBounds.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WorldShaders.h"

namespace engine {
namespace {

// Texels a side: enough for a 70 m shadow slice with soft edges; a 2048² map cost software GL
// a quarter of the frame.
constexpr int kShadowMapSize = 1024;
// Casters of up to this many triangles go into the sun's depth map as one draw of their
// triangles in the world, built each frame: software GL pays for every instance of an
// instanced draw nearly as for a draw of its own, and a level has hundreds of small
// moving casters (pieces of trash, blocks, fish, villagers).
constexpr std::size_t kSmallCasterTriangles = 256;
constexpr int kMeshUnusedFrames = 120;  // GPU copies of meshes not drawn for this long go
constexpr int kTextureUnitSprite = 0;
constexpr int kTextureUnitShadow = 1;
constexpr int kTextureUnitDecals = 2;

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

RenderService::Look ReadLook() {
  RenderService::Look look;
  const Light* light = Light::Main();
  const glm::vec3 travel = light != nullptr ? light->GetTransform().Forward()
                                            : EulerToQuat({50.0f, -35.0f, 0.0f}) * glm::vec3(0, 0, 1);
  look.toSun = glm::normalize(-travel);
  if (light != nullptr) {
    look.sunColor = Rgb(light->color) * std::clamp(light->intensity, 0.0f, 4.0f);
    look.shadows = light->shadows;
    look.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
    look.shadowDistance = std::max(light->shadowDistance, 1.0f);
  }
  if (const RenderSettings* s = RenderSettings::Main()) {
    look.ambientSky = Rgb(s->ambientSky);
    look.ambientGround = Rgb(s->ambientGround);
    look.fogColor = Rgb(s->fogColor);
    look.fog = {s->fogStart, s->fogEnd};
    look.tinted = s->tintedLayers;
    look.tint = Rgb(s->layerTint);
    look.glow = std::clamp(s->layerGlow, 0.0f, 1.0f);
  }
  return look;
}

// The points of the camera's slice that lie between two heights: the corners inside the
// band and where the slice's twelve edges cross its two planes. Their hull is the slice
// cut to the band, since a convex body cut by planes keeps its vertices on those.
int SliceInBand(const glm::vec3 (&corners)[8], float low, float high, glm::vec3 (&out)[32]) {
  int n = 0;
  for (const glm::vec3& c : corners)
    if (c.y >= low && c.y <= high) out[n++] = c;
  // Corners differ in one bit of their index along an edge of the box they came from.
  for (int a = 0; a < 8; ++a)
    for (int bit = 1; bit < 8; bit <<= 1) {
      const int b = a | bit;
      if (b == a) continue;
      const glm::vec3& p = corners[a];
      const glm::vec3& q = corners[b];
      for (const float y : {low, high}) {
        if ((p.y - y) * (q.y - y) >= 0.0f) continue;
        out[n++] = glm::mix(p, q, (y - p.y) / (q.y - p.y));
      }
    }
  return n;
}

// The sun's view of the part of the camera's frustum that gets shadows, as a square box
// around its bounding sphere (stable as the camera glides), snapped to shadow texels. With
// the heights of what receives shadows in view, the slice is cut to them first: a camera
// looking down sees shadows only on the ground and what stands on it, and the box then
// spends its texels, and the casters it takes, there alone.
glm::mat4 FitSunView(const Camera& cam, const glm::vec3& toSun, float shadowDistance,
                     const std::optional<glm::vec2>& receiverHeights) {
  const float fov = glm::radians(std::clamp(cam.fieldOfView, 1.0f, 179.0f));
  const float nearPlane = std::max(cam.nearClipPlane, 1e-3f);
  const float farPlane = std::clamp(shadowDistance, nearPlane * 2.0f, std::max(cam.farClipPlane, nearPlane * 2.0f));
  const glm::mat4 slice = glm::perspective(fov, cam.Aspect(), nearPlane, farPlane) * cam.ViewMatrix();
  const glm::mat4 toWorld = glm::inverse(slice);
  glm::vec3 corners[8];
  for (int i = 0; i < 8; ++i) {
    glm::vec4 c = toWorld * glm::vec4((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1, 1.0f);
    corners[i] = glm::vec3(c) / c.w;
  }
  glm::vec3 points[32];
  int count = 0;
  if (receiverHeights) count = SliceInBand(corners, receiverHeights->x, receiverHeights->y, points);
  if (count == 0) {
    std::copy(std::begin(corners), std::end(corners), points);
    count = 8;
  }
  glm::vec3 low = points[0];
  glm::vec3 high = points[0];
  for (int i = 1; i < count; ++i) {
    low = glm::min(low, points[i]);
    high = glm::max(high, points[i]);
  }
  const glm::vec3 centre = (low + high) * 0.5f;
  float radius = 0.0f;
  for (int i = 0; i < count; ++i) radius = std::max(radius, glm::length(points[i] - centre));
  radius = std::max(std::ceil(radius), 1.0f);
  const glm::vec3 up = std::abs(toSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  constexpr float kCasterReach = 120.0f;  // m behind the slice towards the sun that still cast
  glm::mat4 view = glm::lookAt(centre + toSun * (radius + kCasterReach), centre, up);
  // Move in whole texels so shadow edges do not crawl while the camera glides.
  const float texel = 2.0f * radius / static_cast<float>(kShadowMapSize);
  glm::vec4 origin = view * glm::vec4(centre, 1.0f);
  const glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
  view = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(origin), 0.0f)) * view;
  const glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.1f, 2.0f * radius + kCasterReach);
  return projection * view;
}

float ViewDepth(const DrawItem& item, const glm::mat4& view) {
  const glm::vec3 centre = item.mesh->LocalBounds().Center();
  return -(view * item.model * glm::vec4(centre, 1.0f)).z;
}

// Opaque items that can share one instanced draw: same mesh, same way of shading.
// The shadow pass reads only mesh and castsShadow, which lead, so the casters of one mesh
// lie side by side in the instance list whatever their shading.
// Lit items that take shadows and lit items that do not share a draw: each instance says
// which it is, and the batch's first, a receiver where there is one, picks the program.
struct BatchKey {
  const Mesh* mesh;
  bool castsShadow;
  Shading shading;
  bool twoSided;
  bool glow;
  bool mirrored;  // a model matrix that turns faces inside out: the front face flips
  bool shadowless;  // last, so that receivers of shadows lead their batch
  auto operator<=>(const BatchKey&) const = default;
};

bool SameBatch(const BatchKey& a, const BatchKey& b) {
  return a.mesh == b.mesh && a.castsShadow == b.castsShadow && a.shading == b.shading && a.twoSided == b.twoSided &&
         a.glow == b.glow && a.mirrored == b.mirrored && (a.shading == Shading::Lit || a.shadowless == b.shadowless);
}

// The box of what the sun's pass draws for an item: its stand-in's, when it has one.
Bounds ShadowBounds(const DrawItem& item, const Bounds& drawn) {
  return item.shadowMesh != nullptr ? item.shadowMesh->LocalBounds().Transformed(item.model) : drawn;
}

bool Mirrors(const glm::mat4& model) { return glm::determinant(glm::mat3(model)) < 0.0f; }

bool Glows(const DrawItem& item, const RenderService::Look& look) {
  return look.glow > 0.0f && look.tinted.Contains(item.layer);
}

BatchKey KeyOf(const DrawItem& item, const RenderService::Look& look) {
  return {item.mesh,         item.castsShadow,    item.shading,        item.twoSided,
          Glows(item, look), Mirrors(item.model), !item.receivesShadow};
}

// Translucent items next to each other in the back-to-front order that one instanced draw
// can carry: instances are drawn in order, so the blend comes out the same.
bool SameRun(const DrawItem& a, const DrawItem& b, const RenderService::Look& look) {
  const bool sameTexture = a.texture == b.texture || (a.texture != nullptr && b.texture != nullptr && *a.texture == *b.texture);
  return a.mesh == b.mesh && a.shading == b.shading && a.twoSided == b.twoSided && a.params == b.params &&
         a.receivesShadow == b.receivesShadow && sameTexture && Glows(a, look) == Glows(b, look) &&
         Mirrors(a.model) == Mirrors(b.model);
}

bool SamePart(const DrawItem& a, const DrawItem& b) {
  return a.mesh == b.mesh && a.model == b.model && a.color == b.color && a.shading == b.shading &&
         a.layer == b.layer && a.castsShadow == b.castsShadow && a.twoSided == b.twoSided &&
         a.receivesShadow == b.receivesShadow;
}

// Appends `part`'s mesh carried into world space, in its colour; `reversed` winds its faces
// the other way, for the back of a two-sided part.
void AppendInWorld(Mesh& merged, const DrawItem& part, bool reversed = false) {
  const Mesh& m = *part.mesh;
  const auto base = static_cast<std::uint32_t>(merged.vertices.size());
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.model)));
  const glm::vec4 color = part.color.ToVec4();
  for (const Vertex& v : m.vertices) {
    Vertex w = v;
    w.position = glm::vec3(part.model * glm::vec4(v.position, 1.0f));
    const glm::vec3 n = normalMatrix * v.normal;
    w.normal = glm::length(n) > 0.0f ? glm::normalize(n) : v.normal;
    w.color = v.color * color;
    merged.vertices.push_back(w);
  }
  // A mirroring matrix turns the faces inside out: wind them back.
  const bool mirrored = Mirrors(part.model) != reversed;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    merged.indices.push_back(base + m.indices[i]);
    merged.indices.push_back(base + m.indices[i + (mirrored ? 2 : 1)]);
    merged.indices.push_back(base + m.indices[i + (mirrored ? 1 : 2)]);
  }
}

// Writes `bytes` to the start of the buffer bound to GL_ARRAY_BUFFER, whose size is
// `capacity`: grown to at least twice over when too small, so a frame's data that grows a
// little does not make the driver allocate each frame.
void StreamToBoundBuffer(std::size_t& capacity, const void* data, std::size_t bytes) {
  if (bytes > capacity) {
    capacity = std::max(bytes, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

// One world program variant and its uniforms, looked up once.
struct RenderService::WorldProgram {
  std::unique_ptr<GlShader> shader;
  struct {
    UniformLocation viewProj, lightViewProj, eye, toSun, sunColor, ambientSky, ambientGround, fogColor, fog,
        shadowStrength, shadowTexel, texture, shadowMap, params;
    UniformLocation decal[DecalProjector::kMaxPerFrame], decalColor[DecalProjector::kMaxPerFrame],
        decalRing[DecalProjector::kMaxPerFrame], decalTex[DecalProjector::kMaxPerFrame];
  } u;
  std::int64_t frameSet = -1;  // the frame whose uniforms it holds

  void FindUniforms() {
    GlShader& s = *shader;
    u.viewProj = s.Uniform("u_viewProj");
    u.lightViewProj = s.Uniform("u_lightViewProj");
    u.eye = s.Uniform("u_eye");
    u.toSun = s.Uniform("u_toSun");
    u.sunColor = s.Uniform("u_sunColor");
    u.ambientSky = s.Uniform("u_ambientSky");
    u.ambientGround = s.Uniform("u_ambientGround");
    u.fogColor = s.Uniform("u_fogColor");
    u.fog = s.Uniform("u_fog");
    u.shadowStrength = s.Uniform("u_shadowStrength");
    u.shadowTexel = s.Uniform("u_shadowTexel");
    u.texture = s.Uniform("u_texture");
    u.shadowMap = s.Uniform("u_shadowMap");
    u.params = s.Uniform("u_params");
    for (int i = 0; i < DecalProjector::kMaxPerFrame; ++i) {
      const std::string index = std::to_string(i);
      u.decal[i] = s.Uniform(("u_decal[" + index + "]").c_str());
      u.decalColor[i] = s.Uniform(("u_decalColor[" + index + "]").c_str());
      u.decalRing[i] = s.Uniform(("u_decalRing[" + index + "]").c_str());
      u.decalTex[i] = s.Uniform(("u_decalTex" + index).c_str());
    }
  }
};

struct RenderService::Gpu {
  std::unique_ptr<GlShader> shadow;
  GlName shadowFbo;
  GlName shadowTexture;
  GlName instanceBuffer;
  std::size_t instanceCapacity = 0;  // bytes
  struct MeshEntry {
    std::unique_ptr<GlMesh> mesh;
    std::int64_t lastFrame = 0;
  };
  std::unordered_map<std::uint64_t, MeshEntry> meshes;
  TextureCache textures{"Texture", "is not drawn"};
  std::int64_t frame = 0;
  std::unique_ptr<GlProgramCache> programCache;

  // By WorldVariant::Key; null shader: the variant does not compile (logged once).
  std::unordered_map<std::uint32_t, std::unique_ptr<WorldProgram>> programs;
  int programsBuilt = 0;
  bool warming = false;  // while WarmUp builds variants ahead
  UniformLocation shadowLightViewProj;
  std::unique_ptr<Mesh> warmTriangle;

  // Frame scratch, kept between frames so a steady frame allocates nothing.
  std::vector<DrawItem> items;
  std::vector<DrawItem> staticParts;
  std::vector<std::pair<BatchKey, const DrawItem*>> opaque;
  std::vector<std::pair<float, const DrawItem*>> transparent;
  std::vector<char> staticFaded;               // by static part: its renderer is faded
  std::vector<const DrawItem*> unseenCasters;  // out of the camera's view, in the sun's, or faded
  std::vector<Bounds> boxes;                   // world boxes of items, by index
  std::vector<const DecalProjector*> decals;
  struct Batch {
    BatchKey key;
    std::size_t first = 0;  // into instances and opaque alike: they are filled in step
    int count = 0;
    float nearest = 0.0f;  // m, the view depth of its nearest item
  };
  std::vector<Batch> batches;
  struct Run {  // casters of one mesh, or translucent items drawn together
    const Mesh* mesh = nullptr;
    const DrawItem* item = nullptr;  // the first, for its shading
    std::size_t first = 0;           // into instances
    int count = 0;
  };
  std::vector<Run> shadowRuns;
  std::vector<glm::vec3> smallCasters;  // world-space triangles of small casters, three a triangle
  GlName smallCasterVao, smallCasterBuffer;
  std::size_t smallCasterCapacity = 0;  // bytes
  std::vector<std::pair<const Mesh*, std::size_t>> casters;  // depth-pass mesh, instance
  std::vector<Run> transparentRuns;
  std::vector<InstanceData> instances;

  static std::unique_ptr<Gpu> Create(std::string* error) {
    auto gpu = std::make_unique<Gpu>();
    gpu->shadow = GlShader::Build(shaders::kShadowVertex, shaders::kShadowFragment, error);
    if (gpu->shadow == nullptr) return nullptr;
    if (!gpu->CreateShadowMap()) {
      *error = "no shadow framebuffer";
      return nullptr;
    }
    gpu->shadowLightViewProj = gpu->shadow->Uniform("u_lightViewProj");
    gpu->warmTriangle = std::make_unique<Mesh>();
    Mesh& t = *gpu->warmTriangle;
    t.AddTriangle(t.AddVertex({0, 0, 0}, {0, 1, 0}, {0, 0}), t.AddVertex({0, 0, 1e-3f}, {0, 1, 0}, {0, 1}),
                  t.AddVertex({1e-3f, 0, 0}, {0, 1, 0}, {1, 0}));
    return gpu;
  }

  // nullptr when the variant does not compile (logged once).
  WorldProgram* Program(const shaders::WorldVariant& v) {
    auto& slot = programs[v.Key()];
    if (slot != nullptr) return slot->shader != nullptr ? slot.get() : nullptr;
    slot = std::make_unique<WorldProgram>();
    std::string error;
    slot->shader = GlShader::Build(shaders::kWorldVertex, shaders::kWorldFragment, &error, shaders::WorldDefines(v),
                                   programCache.get());
    ++programsBuilt;
    if (!warming)
      Log::Info("Shading variant {:#x} built while drawing, not ahead for the scene: a renderer asked for what "
                "the scene did not hold at load (mode {}, {} decals, shadows {}, glow {}, fog {})",
                v.Key(), v.mode, v.decals, v.shadows, v.glow, v.fog);
    if (slot->shader == nullptr) {
      Log::Error("The renderer cannot draw shading mode {} with {} decals: {}", v.mode, v.decals, error);
      return nullptr;
    }
    slot->FindUniforms();
    return slot.get();
  }

  GlMesh& MeshFor(const Mesh& m) {
    MeshEntry& e = meshes[m.Id()];
    if (e.mesh == nullptr) e.mesh = std::make_unique<GlMesh>(m);
    else if (e.mesh->Revision() != m.Revision()) e.mesh->Upload(m);
    e.lastFrame = frame;
    return *e.mesh;
  }

  void DropUnusedMeshes() {
    if (frame % 60 != 0) return;
    std::erase_if(meshes, [&](const auto& e) { return frame - e.second.lastFrame > kMeshUnusedFrames; });
  }

  // Sends this frame's instances in one upload; the buffer only grows.
  void UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.Get());
    StreamToBoundBuffer(instanceCapacity, instances.data(), instances.size() * sizeof(InstanceData));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
  }

  bool CreateShadowMap() {
    shadowTexture = GlName::Make(GlName::Kind::Texture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture.Get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    shadowFbo = GlName::Make(GlName::Kind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture.Get(), 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    instanceBuffer = GlName::Make(GlName::Kind::Buffer);
    return complete;
  }
};

RenderService::RenderService() : gpus_("The renderer cannot start, nothing will be drawn") {}

RenderService::~RenderService() = default;

bool RenderService::HasGlContext() { return CurrentGlContext() != nullptr; }

int RenderService::ProgramsBuilt() const {
  const Gpu* g = gpus_.Current();
  return g != nullptr ? g->programsBuilt : 0;
}

int RenderService::ProgramsFromCache() const {
  const Gpu* g = gpus_.Current();
  return g != nullptr && g->programCache != nullptr ? g->programCache->Loaded() : 0;
}

bool RenderService::RenderFrame(glm::ivec2 size) {
  if (!HasGlContext()) return false;
  GLint bound = 0;  // whatever the caller bound: the frame's target or a test's
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  const bool fresh = gpus_.Current() == nullptr;
  gpu_ = gpus_.Get();
  if (gpu_ == nullptr) return false;
  Gpu& g = *gpu_;
  if (fresh) {
    preparedScene_ = -1;
    if (!programCacheDir_.empty()) g.programCache = std::make_unique<GlProgramCache>(programCacheDir_);
  }
  const auto target = static_cast<GLuint>(bound);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  ++g.frame;
  stats_ = {};
  const int builtBefore = g.programsBuilt;
  size = glm::max(size, glm::ivec2(1));

  glViewport(0, 0, size.x, size.y);
  Camera* cam = Camera::Main();
  if (cam == nullptr) {
    glClearColor(0.12f, 0.14f, 0.18f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
  }
  const FrameSetup frame = Gather(*cam);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  // Meshes wind counter-clockwise seen from outside; the view's z flip mirrors that on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);

  const Scene* scene = Engine::Get().ActiveScene();
  if (const int handle = scene != nullptr ? scene->Handle() : 0; handle != preparedScene_) {
    preparedScene_ = handle;
    frame_ = &frame;
    WarmUp(frame);
    frame_ = nullptr;
  }

  g.UploadInstances();
  if (frame.look.shadows) {
    ShadowPass(frame);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, size.x, size.y);
  }
  const Color& bg = cam->backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  frame_ = &frame;
  BindFrameTextures();
  OpaquePass();
  TransparentPass();
  frame_ = nullptr;

  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glActiveTexture(GL_TEXTURE0);
  g.DropUnusedMeshes();
  stats_.programsBuilt = g.programsBuilt - builtBefore - stats_.programsWarmed;
  programsBuiltInPlay_ += stats_.programsBuilt;
  return true;
}

RenderService::FrameSetup RenderService::Gather(const Camera& cam) {
  Gpu& g = *gpu_;
  FrameSetup frame;
  const Transform& camT = cam.GetTransform();
  RenderView view;
  view.eye = camT.Position();
  view.right = camT.Right();
  view.up = camT.Up();
  view.forward = camT.Forward();
  view.time = Time::TimeSinceStart();
  frame.eye = view.eye;
  g.items.clear();
  g.staticParts.clear();
  g.staticFaded.clear();
  for (Renderer* r : InstanceList<Renderer>::All()) {
    if (!r->IsActiveAndEnabled()) continue;
    if (!cam.cullingMask.Contains(r->Layer())) {
      ++stats_.culledByLayer;
      continue;
    }
    const bool merge = staticBatching_ && r->GetGameObject().IsStaticInHierarchy();
    const std::size_t from = merge ? g.staticParts.size() : g.items.size();
    r->CollectDrawItems(view, merge ? g.staticParts : g.items);
    const float fade = r->Fade();
    const auto fadeOut = [fade](DrawItem& item) {
      item.color.a *= fade;
      item.faded = true;
    };
    if (!merge) {
      if (fade < 1.0f)
        for (std::size_t i = from; i < g.items.size(); ++i) fadeOut(g.items[i]);
      continue;
    }
    // Only opaque, untextured meshes merge; the rest of a static object is drawn as usual.
    // A faded part keeps its place in the merged mesh, cut out of it, and is drawn on its
    // own; its shadow stays in the merged casters.
    std::size_t kept = from;
    for (std::size_t i = from; i < g.staticParts.size(); ++i) {
      const DrawItem part = g.staticParts[i];
      if (part.mesh != nullptr && !part.Transparent() && part.texture == nullptr) {
        g.staticParts[kept++] = part;
        g.staticFaded.push_back(fade < 1.0f ? 1 : 0);
        if (fade < 1.0f) {
          DrawItem& alone = g.items.emplace_back(part);
          fadeOut(alone);
          alone.castsShadow = false;
          alone.cutFromMerged = true;
        }
      } else {
        DrawItem& rest = g.items.emplace_back(part);
        if (fade < 1.0f) fadeOut(rest);
      }
    }
    g.staticParts.resize(kept);
  }
  frame.look = ReadLook();
  MergeStatic(g.staticParts, g.staticFaded, frame.look);
  g.decals.clear();
  for (const DecalProjector* d : InstanceList<DecalProjector>::All())
    if (d->IsActiveAndEnabled() && cam.cullingMask.Contains(d->GetGameObject().Layer()) &&
        static_cast<int>(g.decals.size()) < DecalProjector::kMaxPerFrame)
      g.decals.push_back(d);

  frame.view = cam.ViewMatrix();
  frame.viewProj = cam.ProjectionMatrix() * frame.view;
  // Only a receiver the camera sees can show a shadow.
  const Frustum seen(frame.viewProj);
  g.boxes.clear();
  std::optional<glm::vec2> receiverHeights;
  for (const DrawItem& item : g.items) {
    const bool drawn = item.mesh != nullptr && !item.mesh->indices.empty();
    g.boxes.push_back(drawn ? item.mesh->LocalBounds().Transformed(item.model) : Bounds());
    const Bounds& box = g.boxes.back();
    // A part cut out of its merged mesh is still in that mesh's box: counted again by its
    // own, wider box it would move the sun's box, and every shadow edge with it.
    if (!drawn || !item.receivesShadow || item.cutFromMerged || !seen.MayContain(box)) continue;
    if (!receiverHeights) receiverHeights = glm::vec2(box.Min().y, box.Max().y);
    receiverHeights = glm::vec2(std::min(receiverHeights->x, box.Min().y), std::max(receiverHeights->y, box.Max().y));
  }
  frame.sunViewProj = FitSunView(cam, frame.look.toSun, frame.look.shadowDistance, receiverHeights);

  g.opaque.clear();
  g.transparent.clear();
  g.unseenCasters.clear();
  const Frustum lit(frame.sunViewProj);
  for (std::size_t i = 0; i < g.items.size(); ++i) {
    const DrawItem& item = g.items[i];
    if (item.mesh == nullptr || item.mesh->indices.empty()) continue;
    const Bounds& box = g.boxes[i];
    const bool inView = seen.MayContain(box);
    if (!inView) ++stats_.culledByView;
    if (item.Transparent()) {
      if (inView) g.transparent.emplace_back(ViewDepth(item, frame.view), &item);
      // Faded, it still throws the shadow it throws when opaque.
      if (item.faded && frame.look.shadows && item.castsShadow && lit.MayContain(ShadowBounds(item, box)))
        g.unseenCasters.push_back(&item);
      continue;
    }
    // What the camera cannot see may still throw a shadow into what it can.
    if (inView) g.opaque.emplace_back(KeyOf(item, frame.look), &item);
    else if (frame.look.shadows && item.castsShadow && lit.MayContain(ShadowBounds(item, box)))
      g.unseenCasters.push_back(&item);
  }
  std::sort(g.transparent.begin(), g.transparent.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  // Opaque items with one mesh and one way of shading go out as one instanced draw.
  const Look& look = frame.look;
  std::sort(g.opaque.begin(), g.opaque.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  g.instances.clear();
  g.batches.clear();
  for (const auto& [key, item] : g.opaque) {
    if (g.batches.empty() || !SameBatch(g.batches.back().key, key) || item->texture != nullptr)
      g.batches.push_back({key, g.instances.size(), 0});
    g.instances.push_back(InstanceFor(*item, look));
    Gpu::Batch& batch = g.batches.back();
    batch.nearest = batch.count == 0 ? ViewDepth(*item, frame.view) : std::min(batch.nearest, ViewDepth(*item, frame.view));
    ++batch.count;
  }
  // Casters by the mesh the depth pass draws, their instances copied after the colour
  // pass's, so casters of many meshes that share a stand-in go out together.
  g.casters.clear();
  for (std::size_t i = 0; i < g.opaque.size(); ++i) {
    const auto& [key, item] = g.opaque[i];
    if (key.castsShadow && lit.MayContain(ShadowBounds(*item, item->mesh->LocalBounds().Transformed(item->model))))
      g.casters.emplace_back(item->shadowMesh != nullptr ? item->shadowMesh : item->mesh, i);
  }
  for (const DrawItem* item : g.unseenCasters) {
    g.casters.emplace_back(item->shadowMesh != nullptr ? item->shadowMesh : item->mesh, g.instances.size());
    g.instances.push_back(InstanceFor(*item, look));
  }
  // By mesh, then in the colour pass's order: the same order every frame for the same scene.
  std::sort(g.casters.begin(), g.casters.end(), [](const auto& a, const auto& b) {
    return std::less<const Mesh*>()(a.first, b.first) || (a.first == b.first && a.second < b.second);
  });
  g.shadowRuns.clear();
  g.smallCasters.clear();
  for (const auto& [mesh, index] : g.casters) {
    if (mergedSmallCasters_ && mesh->indices.size() <= kSmallCasterTriangles * 3) {
      const glm::mat4& model = g.instances[index].model;
      for (const std::uint32_t v : mesh->indices)
        g.smallCasters.push_back(glm::vec3(model * glm::vec4(mesh->vertices[v].position, 1.0f)));
      continue;
    }
    if (g.shadowRuns.empty() || g.shadowRuns.back().mesh != mesh)
      g.shadowRuns.push_back({mesh, nullptr, g.instances.size(), 0});
    const InstanceData copy = g.instances[index];  // the push may move what it refers to
    g.instances.push_back(copy);
    ++g.shadowRuns.back().count;
  }
  g.transparentRuns.clear();
  for (const auto& [depth, item] : g.transparent) {
    if (g.transparentRuns.empty() || !SameRun(*g.transparentRuns.back().item, *item, look))
      g.transparentRuns.push_back({item->mesh, item, g.instances.size(), 0});
    g.instances.push_back(InstanceFor(*item, look));
    ++g.transparentRuns.back().count;
  }
  // Near batches first, so the depth test spares the fragments they hide.
  std::sort(g.batches.begin(), g.batches.end(),
            [](const Gpu::Batch& a, const Gpu::Batch& b) { return a.nearest < b.nearest; });
  return frame;
}

void RenderService::MergeStatic(const std::vector<DrawItem>& parts, const std::vector<char>& faded,
                                const Look& look) {
  Gpu& g = *gpu_;
  // Layers matter only for the tint they are given, so parts of every layer with one tint
  // share a mesh; a change of the tinted layers merges again.
  const auto keyOf = [&](const DrawItem& d) {
    return StaticGroup::Key{d.shading, look.tinted.Contains(d.layer), d.receivesShadow};
  };
  // Each group's parts in the order renderers were walked in, so an unchanged scene gives
  // each group the same list as last frame and nothing is merged again. The lists keep
  // their room: a steady frame allocates nothing.
  for (StaticGroup& group : staticGroups_) {
    group.current.clear();
    group.currentFaded.clear();
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const DrawItem& part = parts[i];
    const StaticGroup::Key key = keyOf(part);
    auto group = std::find_if(staticGroups_.begin(), staticGroups_.end(),
                              [&](const StaticGroup& s) { return s.key == key; });
    if (group == staticGroups_.end()) {
      StaticGroup& added = staticGroups_.emplace_back();
      added.key = key;
      added.mesh = std::make_unique<Mesh>();
      added.casters = std::make_unique<Mesh>();
      group = staticGroups_.end() - 1;
    }
    group->current.push_back(part);
    group->currentFaded.push_back(faded[i]);
  }
  for (StaticGroup& group : staticGroups_) {
    const bool same = group.parts.size() == group.current.size() &&
                      std::equal(group.parts.begin(), group.parts.end(), group.current.begin(), SamePart);
    if (!same) {
      std::swap(group.parts, group.current);
      // One mesh drawn with back faces culled: a two-sided part goes in once each way. The
      // casters go once more into the mesh the sun's depth pass draws. A kind of part no
      // longer drawn keeps its group (it may come back) with empty meshes.
      Mesh& merged = *group.mesh;
      Mesh& casters = *group.casters;
      merged.Clear();
      casters.Clear();
      // Small parts first, the wide ground and sea last: the depth test then spares most of
      // what the props cover, as the near-first order of batches does for separate draws.
      std::vector<std::pair<float, std::size_t>> bySize;
      bySize.reserve(group.parts.size());
      for (std::size_t i = 0; i < group.parts.size(); ++i) {
        const DrawItem& part = group.parts[i];
        bySize.emplace_back(glm::length(part.mesh->LocalBounds().Transformed(part.model).Size()), i);
      }
      std::stable_sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      group.ranges.assign(group.parts.size(), {0, 0});
      for (const auto& [size, index] : bySize) {
        const DrawItem& part = group.parts[index];
        const auto first = static_cast<std::uint32_t>(merged.indices.size());
        AppendInWorld(merged, part);
        if (part.twoSided) AppendInWorld(merged, part, true);
        group.ranges[index] = {first, static_cast<std::uint32_t>(merged.indices.size()) - first};
        if (part.castsShadow) AppendInWorld(casters, part);
      }
      group.mergedIndices = merged.indices;
      group.cutOut.assign(group.parts.size(), 0);
      merged.MarkChanged();
      casters.MarkChanged();
      ++stats_.staticMerged;
    }
    // Faded parts out of the merged mesh, the others back in: their faces collapse onto one
    // vertex, which draws nothing, and the mesh stays one draw.
    bool cut = false;
    for (std::size_t i = 0; i < group.parts.size(); ++i) {
      if (group.cutOut[i] == group.currentFaded[i]) continue;
      group.cutOut[i] = group.currentFaded[i];
      const auto [first, count] = group.ranges[i];
      auto* out = group.mesh->indices.data() + first;
      const auto* in = group.mergedIndices.data() + first;
      for (std::uint32_t k = 0; k < count; ++k) out[k] = group.cutOut[i] ? in[0] : in[k];
      cut = true;
    }
    if (cut) group.mesh->MarkChanged();
    if (group.parts.empty()) continue;
    DrawItem item;
    item.mesh = group.mesh.get();
    item.shading = group.key.shading;
    item.layer = group.parts.front().layer;  // one of the group's: all take the same tint
    item.shadowMesh = group.casters.get();
    item.castsShadow = !group.casters->indices.empty();
    item.receivesShadow = group.key.receivesShadow;
    item.color = Color{};
    g.items.push_back(item);
    ++stats_.staticMeshes;
  }
}

InstanceData RenderService::InstanceFor(const DrawItem& item, const Look& look) {
  const bool tinted = look.tinted.Contains(item.layer);
  InstanceData d;
  d.model = item.model;
  d.color = item.color.ToVec4();
  d.tintGlow = tinted ? glm::vec4(look.tint, look.glow) : glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
  // Only the lit and funnel programs read normals; merged static meshes are in world space.
  if ((item.shading == Shading::Lit || item.shading == Shading::Funnel) && item.model != glm::mat4(1.0f))
    d.SetNormalMatrixOf(item.model);
  if (item.shading == Shading::Lit && !item.receivesShadow) d.normal[0].w = 1.0f;
  return d;
}

// Builds the variants that the active scene's renderers can ask for, hidden or not (pooled
// objects and prefab templates included), and draws each once off to the side: software GL
// finishes a program for the state it is drawn with on its first draw, and that would
// otherwise land in the middle of play.
void RenderService::WarmUp(const FrameSetup& frame) {
  Gpu& g = *gpu_;
  const int builtBefore = g.programsBuilt;
  g.warming = true;
  RenderView view;
  view.eye = frame.eye;
  std::vector<DrawItem> possible;
  for (Renderer* r : InstanceList<Renderer>::All()) r->CollectPossibleDrawItems(view, possible);
  int decalsInScene = 0;
  int texturedMask = 0;
  for (const DecalProjector* d : InstanceList<DecalProjector>::All()) {
    if (decalsInScene == DecalProjector::kMaxPerFrame) break;
    if (!d->texture.empty()) texturedMask |= 1 << decalsInScene;
    ++decalsInScene;
  }
  const Look& look = frame.look;
  const bool fog = look.fog.y > look.fog.x;
  std::vector<std::pair<std::uint32_t, std::pair<shaders::WorldVariant, bool>>> wanted;  // key, variant, blended
  auto want = [&](const shaders::WorldVariant& v, bool blended) {
    const std::uint32_t key = v.Key() | (blended ? 1u << 31 : 0u);
    if (std::none_of(wanted.begin(), wanted.end(), [&](const auto& w) { return w.first == key; }))
      wanted.push_back({key, {v, blended}});
  };
  // Objects move between layers in play (a caught thing may be lit up), so where some
  // layers glow every item may.
  const bool anyGlow = look.glow > 0.0f && look.tinted != LayerMask{0};
  for (const DrawItem& item : possible) {
    shaders::WorldVariant v;
    v.mode = static_cast<int>(item.shading);
    v.fog = fog;
    v.textured = item.shading == Shading::Sprite && item.texture != nullptr;
    const bool lit = item.shading == Shading::Lit;
    v.shadows = lit && look.shadows && item.receivesShadow;
    for (const bool glow : {false, true}) {
      if (glow && !anyGlow) continue;
      v.glow = glow;
      for (int d = 0; d <= (lit ? decalsInScene : 0); ++d) {
        v.decals = d;
        v.texturedDecals = texturedMask & ((1 << d) - 1);
        want(v, item.Transparent());
        // Any lit thing may be faded to show what stands behind it, in play, with the
        // scene's decals out: that one blended variant more is built, not one per count.
        if (lit && !glow && d == decalsInScene) want(v, true);
      }
    }
  }
  glEnable(GL_DEPTH_TEST);
  const Mesh& triangle = *g.warmTriangle;
  GlMesh& mesh = g.MeshFor(triangle);
  g.shadow->Use();
  GlShader::Set(g.shadowLightViewProj, frame.sunViewProj);
  InstanceData().SetAsConstant();
  mesh.Draw();
  for (const auto& [key, entry] : wanted) {
    const auto& [variant, blended] = entry;
    WorldProgram* p = g.Program(variant);
    if (p == nullptr) continue;
    p->shader->Use();
    if (p->frameSet != g.frame) SetFrameUniforms(*p);
    if (blended) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    InstanceData().SetAsConstant();
    mesh.Draw();
    if (blended) {
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
    }
  }
  stats_.programsWarmed = g.programsBuilt - builtBefore;
  g.warming = false;
  // The warm draws leave nothing: the frame clears its target before it draws.
}

void RenderService::ShadowPass(const FrameSetup& frame) {
  Gpu& g = *gpu_;
  stats_.shadows = true;
  glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo.Get());
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  g.shadow->Use();
  GlShader::Set(g.shadowLightViewProj, frame.sunViewProj);
  for (const Gpu::Run& run : g.shadowRuns) {
    GlMesh& mesh = g.MeshFor(*run.mesh);
    mesh.DrawInstanced(g.instanceBuffer.Get(), run.first * sizeof(InstanceData), run.count);
    ++stats_.drawCalls;
    stats_.shadowTriangles += static_cast<long long>(mesh.TriangleCount()) * run.count;
  }
  if (!g.smallCasters.empty()) {
    if (g.smallCasterVao.Get() == 0) {
      g.smallCasterVao = GlName::Make(GlName::Kind::VertexArray);
      g.smallCasterBuffer = GlName::Make(GlName::Kind::Buffer);
      glBindVertexArray(g.smallCasterVao.Get());
      glBindBuffer(GL_ARRAY_BUFFER, g.smallCasterBuffer.Get());
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    } else {
      glBindVertexArray(g.smallCasterVao.Get());
      glBindBuffer(GL_ARRAY_BUFFER, g.smallCasterBuffer.Get());
    }
    StreamToBoundBuffer(g.smallCasterCapacity, g.smallCasters.data(), g.smallCasters.size() * sizeof(glm::vec3));
    InstanceData().SetAsConstant();  // already in the world
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(g.smallCasters.size()));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    ++stats_.drawCalls;
    stats_.shadowTriangles += static_cast<long long>(g.smallCasters.size() / 3);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void RenderService::SetFrameUniforms(WorldProgram& p) {
  Gpu& g = *gpu_;
  const FrameSetup& frame = *frame_;
  const Look& look = frame.look;
  const auto& u = p.u;
  GlShader::Set(u.viewProj, frame.viewProj);
  GlShader::Set(u.lightViewProj, frame.sunViewProj);
  GlShader::Set(u.eye, frame.eye);
  GlShader::Set(u.toSun, look.toSun);
  GlShader::Set(u.sunColor, look.sunColor);
  GlShader::Set(u.ambientSky, look.ambientSky);
  GlShader::Set(u.ambientGround, look.ambientGround);
  GlShader::Set(u.fogColor, look.fogColor);
  GlShader::Set(u.fog, look.fog);
  GlShader::Set(u.shadowStrength, look.shadowStrength);
  GlShader::Set(u.shadowTexel, 1.0f / static_cast<float>(kShadowMapSize));
  GlShader::Set(u.texture, kTextureUnitSprite);
  GlShader::Set(u.shadowMap, kTextureUnitShadow);
  for (int i = 0; i < DecalProjector::kMaxPerFrame; ++i) GlShader::Set(u.decalTex[i], kTextureUnitDecals + i);
  for (std::size_t i = 0; i < g.decals.size(); ++i) {
    const DecalProjector& d = *g.decals[i];
    GlShader::Set(u.decal[i], d.WorldToDecal());
    GlShader::Set(u.decalColor[i], d.color.ToVec4());
    GlShader::Set(u.decalRing[i], d.ringWidth);
  }
  p.frameSet = g.frame;
}

void RenderService::BindFrameTextures() {
  Gpu& g = *gpu_;
  glActiveTexture(GL_TEXTURE0 + kTextureUnitShadow);
  glBindTexture(GL_TEXTURE_2D, g.shadowTexture.Get());
  for (std::size_t i = 0; i < g.decals.size(); ++i) {
    const DecalProjector& d = *g.decals[i];
    const GlTexture* tex = d.texture.empty() ? nullptr : g.textures.Find(d.texture);
    if (tex != nullptr) tex->Bind(kTextureUnitDecals + static_cast<int>(i));
  }
  stats_.decals = static_cast<int>(g.decals.size());
}

RenderService::WorldProgram* RenderService::UseProgram(const DrawItem& item, bool mirrored) {
  Gpu& g = *gpu_;
  const Look& look = frame_->look;
  const bool lit = item.shading == Shading::Lit;
  const GlTexture* tex = item.texture != nullptr ? g.textures.Find(*item.texture) : nullptr;
  shaders::WorldVariant v;
  v.mode = static_cast<int>(item.shading);
  v.glow = Glows(item, look);
  v.fog = look.fog.y > look.fog.x;
  v.textured = item.shading == Shading::Sprite && tex != nullptr;
  v.shadows = lit && look.shadows && item.receivesShadow;
  if (lit) {
    v.decals = static_cast<int>(g.decals.size());
    // A decal whose texture is missing is drawn as its plain ring.
    for (std::size_t i = 0; i < g.decals.size(); ++i)
      if (!g.decals[i]->texture.empty() && g.textures.Find(g.decals[i]->texture) != nullptr)
        v.texturedDecals |= 1 << i;
  }
  WorldProgram* p = g.Program(v);
  if (p == nullptr) return nullptr;
  p->shader->Use();
  if (p->frameSet != g.frame) SetFrameUniforms(*p);
  if (item.twoSided) glDisable(GL_CULL_FACE);
  else glEnable(GL_CULL_FACE);
  // The view's z flip already mirrors the winding on screen (see RenderFrame).
  glFrontFace(mirrored ? GL_CCW : GL_CW);
  if (tex != nullptr) tex->Bind(kTextureUnitSprite);
  return p;
}

void RenderService::OpaquePass() {
  Gpu& g = *gpu_;
  for (const Gpu::Batch& b : g.batches) {
    const DrawItem& first = *g.opaque[b.first].second;
    WorldProgram* p = UseProgram(first, b.key.mirrored);
    if (p == nullptr) continue;
    GlShader::Set(p->u.params, first.params);
    GlMesh& mesh = g.MeshFor(*b.key.mesh);
    mesh.DrawInstanced(g.instanceBuffer.Get(), b.first * sizeof(InstanceData), b.count);
    ++stats_.drawCalls;
    stats_.drawn += b.count;
    stats_.triangles += static_cast<long long>(mesh.TriangleCount()) * b.count;
  }
}

void RenderService::TransparentPass() {
  Gpu& g = *gpu_;
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Gpu::Run& run : g.transparentRuns) {
    const DrawItem& item = *run.item;
    WorldProgram* p = UseProgram(item, Mirrors(item.model));
    if (p == nullptr) continue;
    GlShader::Set(p->u.params, item.params);
    GlMesh& mesh = g.MeshFor(*run.mesh);
    mesh.DrawInstanced(g.instanceBuffer.Get(), run.first * sizeof(InstanceData), run.count);
    ++stats_.drawCalls;
    stats_.drawn += run.count;
    stats_.transparent += run.count;
    stats_.triangles += static_cast<long long>(mesh.TriangleCount()) * run.count;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace engine
