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
#include "engine/render/GlMesh.h"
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

constexpr int kShadowMapSize = 2048;
constexpr int kMeshUnusedFrames = 120;  // GPU copies of meshes not drawn for this long go
constexpr int kTextureUnitSprite = 0;
constexpr int kTextureUnitShadow = 1;
constexpr int kTextureUnitDecals = 2;

// The scene's light and look, with defaults where nothing is authored.
struct Look {
  glm::vec3 toSun{0.0f, 1.0f, 0.0f};
  glm::vec3 sunColor{0.8f, 0.78f, 0.72f};
  bool shadows = true;
  float shadowStrength = 0.55f;
  float shadowDistance = 70.0f;
  glm::vec3 ambientSky{0.50f, 0.56f, 0.64f};
  glm::vec3 ambientGround{0.34f, 0.31f, 0.27f};
  glm::vec3 fogColor{0.70f, 0.85f, 0.95f};
  glm::vec2 fog{60.0f, 260.0f};
  LayerMask tinted{0};
  glm::vec3 tint{1.0f};
  float glow = 0.0f;
};

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

Look ReadLook() {
  Look look;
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

}  // namespace

struct RenderService::Gpu {
  SDL_GLContext context = nullptr;
  std::unique_ptr<GlShader> world;
  std::unique_ptr<GlShader> shadow;
  GLuint shadowFbo = 0;
  GLuint shadowTexture = 0;
  struct MeshEntry {
    std::unique_ptr<GlMesh> mesh;
    std::int64_t lastFrame = 0;
  };
  std::unordered_map<std::uint64_t, MeshEntry> meshes;
  std::unordered_map<std::string, std::unique_ptr<GlTexture>> textures;  // null: failed, logged
  std::int64_t frame = 0;
  std::vector<DrawItem> items;
  std::vector<const DrawItem*> opaque;
  std::vector<std::pair<float, const DrawItem*>> transparent;

  ~Gpu() {
    // GL objects belong to their context: without it they can only be let go.
    if (SDL_GL_GetCurrentContext() != context) {
      for (auto& [id, e] : meshes) (void)e.mesh.release();
      for (auto& [path, t] : textures) (void)t.release();
      (void)world.release();
      (void)shadow.release();
      return;
    }
    glDeleteFramebuffers(1, &shadowFbo);
    glDeleteTextures(1, &shadowTexture);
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
    return complete;
  }
};

RenderService::RenderService() = default;

RenderService::~RenderService() = default;

bool RenderService::HasGlContext() { return SDL_GL_GetCurrentContext() != nullptr; }

void RenderService::OnRender() {
  if (!drawEachFrame_ || !HasGlContext()) return;
  RenderFrame(Screen::Size());
}

bool RenderService::EnsureGpu() {
  if (gpu_ != nullptr && gpu_->context == SDL_GL_GetCurrentContext()) return true;
  if (gpuFailed_) return false;
  gpu_.reset();
  auto gpu = std::make_unique<Gpu>();
  gpu->context = SDL_GL_GetCurrentContext();
  std::string error;
  gpu->world = GlShader::Build(shaders::kWorldVertex, shaders::kWorldFragment, &error);
  if (gpu->world != nullptr) gpu->shadow = GlShader::Build(shaders::kShadowVertex, shaders::kShadowFragment, &error);
  if (gpu->world == nullptr || gpu->shadow == nullptr || !gpu->CreateShadowMap()) {
    Log::Error("The renderer cannot start, nothing will be drawn: {}", error.empty() ? "no shadow framebuffer" : error);
    gpuFailed_ = true;
    return false;
  }
  gpu_ = std::move(gpu);
  return true;
}

bool RenderService::RenderFrame(glm::ivec2 size) {
  if (!HasGlContext()) return false;
  GLint target = 0;  // whatever the caller bound: the window's or an offscreen one
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  if (!EnsureGpu()) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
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

  // Gather
  const Transform& camT = cam->GetTransform();
  RenderView view;
  view.eye = camT.Position();
  view.right = camT.Right();
  view.up = camT.Up();
  view.forward = camT.Forward();
  view.time = Time::TimeSinceStart();
  g.items.clear();
  for (Renderer* r : Engine::Get().FindObjectsByType<Renderer>()) {
    if (!r->IsActiveAndEnabled()) continue;
    if (!cam->cullingMask.Contains(r->Layer())) {
      ++stats_.culledByLayer;
      continue;
    }
    r->CollectDrawItems(view, g.items);
  }
  std::vector<const DecalProjector*> decals;
  for (const DecalProjector* d : Engine::Get().FindObjectsByType<DecalProjector>())
    if (d->IsActiveAndEnabled() && cam->cullingMask.Contains(d->GetGameObject().Layer()) &&
        static_cast<int>(decals.size()) < DecalProjector::kMaxPerFrame)
      decals.push_back(d);

  const Look look = ReadLook();
  const glm::mat4 viewMatrix = cam->ViewMatrix();
  const glm::mat4 viewProj = cam->ProjectionMatrix() * viewMatrix;
  const glm::mat4 sunViewProj = FitSunView(*cam, look.toSun, look.shadowDistance);

  g.opaque.clear();
  g.transparent.clear();
  for (const DrawItem& item : g.items) {
    if (item.mesh == nullptr || item.mesh->indices.empty()) continue;
    if (item.Transparent()) g.transparent.emplace_back(ViewDepth(item, viewMatrix), &item);
    else g.opaque.push_back(&item);
  }
  std::sort(g.transparent.begin(), g.transparent.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  // Meshes wind counter-clockwise seen from outside; the view's z flip mirrors that on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);

  // Shadows from the sun
  stats_.shadows = look.shadows;
  if (look.shadows) {
    glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    g.shadow->Use();
    g.shadow->Set("u_lightViewProj", sunViewProj);
    for (const DrawItem* item : g.opaque) {
      if (!item->castsShadow) continue;
      g.shadow->Set("u_model", item->model);
      g.MeshFor(*item->mesh).Draw();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, size.x, size.y);
  }

  // The world
  const Color& bg = cam->backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  GlShader& s = *g.world;
  s.Use();
  s.Set("u_viewProj", viewProj);
  s.Set("u_lightViewProj", sunViewProj);
  s.Set("u_eye", view.eye);
  s.Set("u_toSun", look.toSun);
  s.Set("u_sunColor", look.sunColor);
  s.Set("u_ambientSky", look.ambientSky);
  s.Set("u_ambientGround", look.ambientGround);
  s.Set("u_fogColor", look.fogColor);
  s.Set("u_fog", look.fog);
  s.Set("u_shadows", look.shadows ? 1 : 0);
  s.Set("u_shadowStrength", look.shadowStrength);
  s.Set("u_shadowTexel", 1.0f / static_cast<float>(kShadowMapSize));
  s.Set("u_texture", kTextureUnitSprite);
  s.Set("u_shadowMap", kTextureUnitShadow);
  glActiveTexture(GL_TEXTURE0 + kTextureUnitShadow);
  glBindTexture(GL_TEXTURE_2D, g.shadowTexture);

  static const char* const kDecalSamplers[] = {"u_decalTex0", "u_decalTex1", "u_decalTex2", "u_decalTex3"};
  for (int i = 0; i < DecalProjector::kMaxPerFrame; ++i) s.Set(kDecalSamplers[i], kTextureUnitDecals + i);
  s.Set("u_decalCount", static_cast<int>(decals.size()));
  stats_.decals = static_cast<int>(decals.size());
  for (std::size_t i = 0; i < decals.size(); ++i) {
    const DecalProjector& d = *decals[i];
    const std::string index = std::to_string(i);
    const GlTexture* tex = d.texture.empty() ? nullptr : g.TextureFor(d.texture);
    s.Set(("u_decal[" + index + "]").c_str(), d.WorldToDecal());
    s.Set(("u_decalColor[" + index + "]").c_str(), d.color.ToVec4());
    s.Set(("u_decalRing[" + index + "]").c_str(), d.ringWidth);
    s.Set(("u_decalTextured[" + index + "]").c_str(), tex != nullptr ? 1 : 0);
    if (tex != nullptr) tex->Bind(kTextureUnitDecals + static_cast<int>(i));
  }

  auto draw = [&](const DrawItem& item) {
    const bool tinted = look.tinted.Contains(item.layer);
    if (item.twoSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    s.Set("u_model", item.model);
    s.Set("u_normalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));
    s.Set("u_mode", static_cast<int>(item.shading));
    s.Set("u_color", item.color.ToVec4());
    s.Set("u_params", item.params);
    s.Set("u_tint", tinted ? look.tint : glm::vec3(1.0f));
    s.Set("u_glow", tinted ? look.glow : 0.0f);
    const GlTexture* tex = item.texture != nullptr ? g.TextureFor(*item.texture) : nullptr;
    s.Set("u_hasTexture", tex != nullptr ? 1 : 0);
    if (tex != nullptr) tex->Bind(kTextureUnitSprite);
    g.MeshFor(*item.mesh).Draw();
    ++stats_.drawn;
  };
  for (const DrawItem* item : g.opaque) draw(*item);

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const auto& [depth, item] : g.transparent) {
    draw(*item);
    ++stats_.transparent;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glActiveTexture(GL_TEXTURE0);
  g.DropUnusedMeshes();
  return true;
}

}  // namespace engine
