#include "engine/render/RenderService.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL_video.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/GlShader.h"
#include "engine/render/GlTexture.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RendererBounds.h"
#include "engine/render/WorldShaders.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {
namespace {

// Texels a side: enough for a 70 m shadow slice with soft edges; a 2048² map cost software GL
// a quarter of the frame.
constexpr int kShadowMapSize = 1024;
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

// The sun's view of the part of the camera's frustum that gets shadows, as a square box
// around its bounding sphere (stable as the camera turns), snapped to shadow texels.
glm::mat4 FitSunView(const Camera& cam, const glm::vec3& toSun, float shadowDistance) {
  const float fov = glm::radians(std::clamp(cam.fieldOfView, 1.0f, 179.0f));
  const float nearPlane = std::max(cam.nearClipPlane, 1e-3f);
  const float farPlane = std::clamp(shadowDistance, nearPlane * 2.0f, std::max(cam.farClipPlane, nearPlane * 2.0f));
  const glm::mat4 slice = glm::perspective(fov, cam.Aspect(), nearPlane, farPlane) * cam.ViewMatrix();
  const glm::mat4 toWorld = glm::inverse(slice);
  glm::vec3 corners[8];
  glm::vec3 centre(0.0f);
  for (int i = 0; i < 8; ++i) {
    glm::vec4 c = toWorld * glm::vec4((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1, 1.0f);
    corners[i] = glm::vec3(c) / c.w;
    centre += corners[i] / 8.0f;
  }
  float radius = 0.0f;
  for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
  radius = std::ceil(radius);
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
struct BatchKey {
  const Mesh* mesh;
  Shading shading;
  bool twoSided;
  bool castsShadow;
  auto operator<=>(const BatchKey&) const = default;
};

BatchKey KeyOf(const DrawItem& item) { return {item.mesh, item.shading, item.twoSided, item.castsShadow}; }

}  // namespace

// One world program variant and its uniforms, looked up once.
struct RenderService::WorldProgram {
  std::unique_ptr<GlShader> shader;
  struct {
    UniformLocation viewProj, lightViewProj, eye, toSun, sunColor, ambientSky, ambientGround, fogColor, fog,
        shadowStrength, shadowTexel, texture, shadowMap, params, hasTexture;
    UniformLocation decal[DecalProjector::kMaxPerFrame], decalColor[DecalProjector::kMaxPerFrame],
        decalRing[DecalProjector::kMaxPerFrame], decalTextured[DecalProjector::kMaxPerFrame],
        decalTex[DecalProjector::kMaxPerFrame];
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
    u.hasTexture = s.Uniform("u_hasTexture");
    for (int i = 0; i < DecalProjector::kMaxPerFrame; ++i) {
      const std::string index = std::to_string(i);
      u.decal[i] = s.Uniform(("u_decal[" + index + "]").c_str());
      u.decalColor[i] = s.Uniform(("u_decalColor[" + index + "]").c_str());
      u.decalRing[i] = s.Uniform(("u_decalRing[" + index + "]").c_str());
      u.decalTextured[i] = s.Uniform(("u_decalTextured[" + index + "]").c_str());
      u.decalTex[i] = s.Uniform(("u_decalTex" + index).c_str());
    }
  }
};

struct RenderService::Gpu {
  SDL_GLContext context = nullptr;
  std::unique_ptr<GlShader> shadow;
  GLuint shadowFbo = 0;
  GLuint shadowTexture = 0;
  GLuint instanceBuffer = 0;
  std::size_t instanceCapacity = 0;  // bytes
  struct MeshEntry {
    std::unique_ptr<GlMesh> mesh;
    std::int64_t lastFrame = 0;
  };
  std::unordered_map<std::uint64_t, MeshEntry> meshes;
  std::unordered_map<std::string, std::unique_ptr<GlTexture>> textures;  // null: failed, logged
  std::int64_t frame = 0;

  static constexpr int kModes = 4;
  // [mode][decals][shadows]; built on first use.
  std::unique_ptr<WorldProgram> programs[kModes][DecalProjector::kMaxPerFrame + 1][2];
  UniformLocation shadowLightViewProj;

  // Frame scratch, kept between frames so a steady frame allocates nothing.
  std::vector<DrawItem> items;
  std::vector<const DrawItem*> opaque;
  std::vector<std::pair<float, const DrawItem*>> transparent;
  std::vector<const DecalProjector*> decals;
  struct Batch {
    BatchKey key;
    std::size_t first = 0;  // into instances and opaque alike: they are filled in step
    int count = 0;
    float nearest = 0.0f;  // m, the view depth of its nearest item
  };
  std::vector<Batch> batches;
  std::vector<InstanceData> instances;

  ~Gpu() {
    // GL objects belong to their context: without it they can only be let go.
    if (SDL_GL_GetCurrentContext() != context) {
      for (auto& [id, e] : meshes) (void)e.mesh.release();
      for (auto& [path, t] : textures) (void)t.release();
      for (auto& byMode : programs)
        for (auto& byDecals : byMode)
          for (auto& p : byDecals)
            if (p != nullptr) (void)p->shader.release();
      (void)shadow.release();
      return;
    }
    glDeleteFramebuffers(1, &shadowFbo);
    glDeleteTextures(1, &shadowTexture);
    glDeleteBuffers(1, &instanceBuffer);
  }

  // nullptr when the variant does not compile (logged once).
  WorldProgram* Program(int mode, int decalCount, bool withShadows) {
    auto& slot = programs[mode][decalCount][withShadows ? 1 : 0];
    if (slot != nullptr) return slot->shader != nullptr ? slot.get() : nullptr;
    slot = std::make_unique<WorldProgram>();
    std::string error;
    slot->shader = GlShader::Build(shaders::kWorldVertex, shaders::kWorldFragment, &error,
                                   shaders::WorldDefines(mode, decalCount, withShadows));
    if (slot->shader == nullptr) {
      Log::Error("The renderer cannot draw shading mode {} with {} decals: {}", mode, decalCount, error);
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

  const GlTexture* TextureFor(const std::string& path) {
    auto it = textures.find(path);
    if (it != textures.end()) return it->second.get();
    std::string error;
    const std::string file = Engine::Get().Service<AssetDatabase>().Resolve(path).string();
    auto texture = GlTexture::FromFile(file, &error);
    if (texture == nullptr)
      Log::Warning("Texture '{}' is not drawn: {}; put a PNG at that path under assets/", path, error);
    return textures.emplace(path, std::move(texture)).first->second.get();
  }

  // Sends this frame's instances in one upload; the buffer only grows.
  void UploadInstances() {
    const std::size_t bytes = instances.size() * sizeof(InstanceData);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    if (bytes > instanceCapacity) {
      instanceCapacity = std::max(bytes, instanceCapacity * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
  }

  bool CreateShadowMap() {
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGenBuffers(1, &instanceBuffer);
    return complete;
  }
};

RenderService::RenderService() = default;

RenderService::~RenderService() = default;

bool RenderService::HasGlContext() { return SDL_GL_GetCurrentContext() != nullptr; }

bool RenderService::EnsureGpu() {
  if (gpu_ != nullptr && gpu_->context == SDL_GL_GetCurrentContext()) return true;
  if (gpuFailed_) return false;
  gpu_.reset();
  auto gpu = std::make_unique<Gpu>();
  gpu->context = SDL_GL_GetCurrentContext();
  std::string error;
  gpu->shadow = GlShader::Build(shaders::kShadowVertex, shaders::kShadowFragment, &error);
  // World program variants are built when first drawn: each costs software GL a compile.
  if (gpu->shadow == nullptr || !gpu->CreateShadowMap()) {
    Log::Error("The renderer cannot start, nothing will be drawn: {}", error.empty() ? "no shadow framebuffer" : error);
    gpuFailed_ = true;
    return false;
  }
  gpu->shadowLightViewProj = gpu->shadow->Uniform("u_lightViewProj");
  gpu_ = std::move(gpu);
  return true;
}

bool RenderService::RenderFrame(glm::ivec2 size) {
  if (!HasGlContext()) return false;
  GLint bound = 0;  // whatever the caller bound: the frame's target or a test's
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  if (!EnsureGpu()) return false;
  const auto target = static_cast<GLuint>(bound);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  Gpu& g = *gpu_;
  ++g.frame;
  stats_ = {};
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
  for (Renderer* r : InstanceList<Renderer>::All()) {
    if (!r->IsActiveAndEnabled()) continue;
    if (!cam.cullingMask.Contains(r->Layer())) {
      ++stats_.culledByLayer;
      continue;
    }
    r->CollectDrawItems(view, g.items);
  }
  g.decals.clear();
  for (const DecalProjector* d : InstanceList<DecalProjector>::All())
    if (d->IsActiveAndEnabled() && cam.cullingMask.Contains(d->GetGameObject().Layer()) &&
        static_cast<int>(g.decals.size()) < DecalProjector::kMaxPerFrame)
      g.decals.push_back(d);

  frame.look = ReadLook();
  frame.view = cam.ViewMatrix();
  frame.viewProj = cam.ProjectionMatrix() * frame.view;
  frame.sunViewProj = FitSunView(cam, frame.look.toSun, frame.look.shadowDistance);

  g.opaque.clear();
  g.transparent.clear();
  for (const DrawItem& item : g.items) {
    if (item.mesh == nullptr || item.mesh->indices.empty()) continue;
    if (item.Transparent()) g.transparent.emplace_back(ViewDepth(item, frame.view), &item);
    else g.opaque.push_back(&item);
  }
  std::sort(g.transparent.begin(), g.transparent.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  // Opaque items with one mesh and one way of shading go out as one instanced draw.
  std::sort(g.opaque.begin(), g.opaque.end(), [](const DrawItem* a, const DrawItem* b) {
    const BatchKey ka = KeyOf(*a);
    const BatchKey kb = KeyOf(*b);
    return ka < kb;
  });
  g.instances.clear();
  g.batches.clear();
  for (const DrawItem* item : g.opaque) {
    const BatchKey key = KeyOf(*item);
    if (g.batches.empty() || !(g.batches.back().key == key) || item->texture != nullptr)
      g.batches.push_back({key, g.instances.size(), 0});
    g.instances.push_back(InstanceFor(*item, frame.look));
    Gpu::Batch& batch = g.batches.back();
    batch.nearest = batch.count == 0 ? ViewDepth(*item, frame.view) : std::min(batch.nearest, ViewDepth(*item, frame.view));
    ++batch.count;
  }
  // Near batches first, so the depth test spares the fragments they hide.
  std::sort(g.batches.begin(), g.batches.end(),
            [](const Gpu::Batch& a, const Gpu::Batch& b) { return a.nearest < b.nearest; });
  return frame;
}

InstanceData RenderService::InstanceFor(const DrawItem& item, const Look& look) {
  const bool tinted = look.tinted.Contains(item.layer);
  InstanceData d;
  d.model = item.model;
  d.color = item.color.ToVec4();
  d.tintGlow = tinted ? glm::vec4(look.tint, look.glow) : glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
  return d;
}

void RenderService::ShadowPass(const FrameSetup& frame) {
  Gpu& g = *gpu_;
  stats_.shadows = true;
  glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  g.shadow->Use();
  GlShader::Set(g.shadowLightViewProj, frame.sunViewProj);
  for (const Gpu::Batch& b : g.batches) {
    if (!b.key.castsShadow) continue;
    g.MeshFor(*b.key.mesh).DrawInstanced(g.instanceBuffer, b.first * sizeof(InstanceData), b.count);
    ++stats_.drawCalls;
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
    GlShader::Set(u.decalTextured[i], !d.texture.empty() && g.TextureFor(d.texture) != nullptr ? 1 : 0);
  }
  p.frameSet = g.frame;
}

void RenderService::BindFrameTextures() {
  Gpu& g = *gpu_;
  glActiveTexture(GL_TEXTURE0 + kTextureUnitShadow);
  glBindTexture(GL_TEXTURE_2D, g.shadowTexture);
  for (std::size_t i = 0; i < g.decals.size(); ++i) {
    const DecalProjector& d = *g.decals[i];
    const GlTexture* tex = d.texture.empty() ? nullptr : g.TextureFor(d.texture);
    if (tex != nullptr) tex->Bind(kTextureUnitDecals + static_cast<int>(i));
  }
  stats_.decals = static_cast<int>(g.decals.size());
}

RenderService::WorldProgram* RenderService::UseProgram(Shading shading, bool twoSided, const std::string* texture) {
  Gpu& g = *gpu_;
  const bool lit = shading == Shading::Lit;
  WorldProgram* p = g.Program(static_cast<int>(shading), lit ? static_cast<int>(g.decals.size()) : 0,
                              lit && frame_->look.shadows);
  if (p == nullptr) return nullptr;
  p->shader->Use();
  if (p->frameSet != g.frame) SetFrameUniforms(*p);
  if (twoSided) glDisable(GL_CULL_FACE);
  else glEnable(GL_CULL_FACE);
  const GlTexture* tex = texture != nullptr ? g.TextureFor(*texture) : nullptr;
  GlShader::Set(p->u.hasTexture, tex != nullptr ? 1 : 0);
  if (tex != nullptr) tex->Bind(kTextureUnitSprite);
  return p;
}

void RenderService::OpaquePass() {
  Gpu& g = *gpu_;
  for (const Gpu::Batch& b : g.batches) {
    const DrawItem& first = *g.opaque[b.first];
    WorldProgram* p = UseProgram(b.key.shading, b.key.twoSided, first.texture);
    if (p == nullptr) continue;
    GlShader::Set(p->u.params, first.params);
    GlMesh& mesh = g.MeshFor(*b.key.mesh);
    mesh.DrawInstanced(g.instanceBuffer, b.first * sizeof(InstanceData), b.count);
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
  for (const auto& [depth, item] : g.transparent) {
    WorldProgram* p = UseProgram(item->shading, item->twoSided, item->texture);
    if (p == nullptr) continue;
    GlShader::Set(p->u.params, item->params);
    InstanceFor(*item, frame_->look).SetAsConstant();
    GlMesh& mesh = g.MeshFor(*item->mesh);
    mesh.Draw();
    ++stats_.drawCalls;
    ++stats_.drawn;
    ++stats_.transparent;
    stats_.triangles += mesh.TriangleCount();
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace engine
