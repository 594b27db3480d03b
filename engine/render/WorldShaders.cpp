#include "engine/render/WorldShaders.h"

namespace engine::shaders {

const char* const kWorldVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
// Per instance: batches stream these, single draws set them as constant attributes.
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec4 i_color;
layout(location = 9) in vec4 i_tintGlow;  // rgb tint, a glow
uniform mat4 u_viewProj;
uniform mat4 u_lightViewProj;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_light;
flat out vec4 v_color;
flat out vec4 v_tintGlow;
void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  vec4 world = model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = transpose(inverse(mat3(model))) * a_normal;
  v_uv = a_uv;
  v_light = u_lightViewProj * world;
  v_color = i_color;
  v_tintGlow = i_tintGlow;
  gl_Position = u_viewProj * world;
}
)";

const char* const kWorldFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_light;
flat in vec4 v_color;
flat in vec4 v_tintGlow;
out vec4 fragColor;

// Built once per MODE (0 lit, 1 unlit, 2 funnel, 3 sprite) and, for lit, per DECALS (0-4)
// in use: software GL runs every branch of a shader, so each variant has only its own.
uniform vec4 u_params;
uniform vec3 u_eye;
uniform vec3 u_toSun;
uniform vec3 u_sunColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec3 u_fogColor;
uniform vec2 u_fog;          // start, end (m); end <= start: no fog
uniform float u_shadowStrength;
uniform float u_shadowTexel;
uniform sampler2DShadow u_shadowMap;
uniform int u_hasTexture;
uniform sampler2D u_texture;

uniform int u_decalCount;
uniform mat4 u_decal[4];
uniform vec4 u_decalColor[4];
uniform float u_decalRing[4];
uniform int u_decalTextured[4];
uniform sampler2D u_decalTex0;
uniform sampler2D u_decalTex1;
uniform sampler2D u_decalTex2;
uniform sampler2D u_decalTex3;

const float PI = 3.14159265;

float Shadow(vec3 n) {
#if SHADOWS == 0
  return 1.0;
#endif
  vec3 p = v_light.xyz / v_light.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float slope = 1.0 - max(dot(n, u_toSun), 0.0);
  float bias = 0.0008 + 0.002 * slope;
  // Four bilinear compares half a texel apart: a 3x3-texel soft edge for a quarter of the
  // taps of a 3x3 filter, which matters on software GL.
  float lit = texture(u_shadowMap, vec3(p.xy + vec2(-0.5, -0.5) * u_shadowTexel, p.z - bias));
  lit += texture(u_shadowMap, vec3(p.xy + vec2(0.5, -0.5) * u_shadowTexel, p.z - bias));
  lit += texture(u_shadowMap, vec3(p.xy + vec2(-0.5, 0.5) * u_shadowTexel, p.z - bias));
  lit += texture(u_shadowMap, vec3(p.xy + vec2(0.5, 0.5) * u_shadowTexel, p.z - bias));
  return lit * 0.25;
}

vec4 DecalSample(int i, sampler2D tex, vec3 local) {
  float r = length(local.xy) * 2.0;
  float aa = 0.02;
  float alpha;
  if (u_decalTextured[i] == 1) {
    vec4 t = texture(tex, local.xy + 0.5);
    return vec4(t.rgb * u_decalColor[i].rgb, t.a * u_decalColor[i].a);
  }
  float inner = 1.0 - clamp(u_decalRing[i], 0.0, 1.0);
  alpha = smoothstep(inner - aa, inner, r) * (1.0 - smoothstep(1.0 - aa, 1.0, r));
  if (u_decalRing[i] >= 1.0) alpha = 1.0 - smoothstep(1.0 - aa, 1.0, r);
  return vec4(u_decalColor[i].rgb, alpha * u_decalColor[i].a);
}

vec3 ApplyDecal(int i, sampler2D tex, vec3 color) {
  vec3 local = (u_decal[i] * vec4(v_world, 1.0)).xyz;
  if (any(greaterThan(abs(local), vec3(0.5)))) return color;
  vec4 d = DecalSample(i, tex, local);
  float depthFade = 1.0 - smoothstep(0.35, 0.5, abs(local.z));
  return mix(color, d.rgb, d.a * depthFade);
}

vec3 Fog(vec3 color) {
  if (u_fog.y <= u_fog.x) return color;
  float f = clamp((distance(u_eye, v_world) - u_fog.x) / (u_fog.y - u_fog.x), 0.0, 1.0);
  return mix(color, u_fogColor, f * f);
}

vec3 Ambient(vec3 n) { return mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5); }

void main() {
  vec4 itemColor = v_color;
  vec3 tint = v_tintGlow.rgb;
  float glow = v_tintGlow.a;
  vec3 toEye = normalize(u_eye - v_world);
  vec3 smoothN = normalize(v_normal);
#if MODE == 0
  // Flat shading: each face takes its own normal, turned the way the mesh's normals point.
  vec3 faceN = normalize(cross(dFdx(v_world), dFdy(v_world)));
  if (dot(faceN, smoothN) < 0.0) faceN = -faceN;
  vec3 n = faceN;
  float lambert = max(dot(n, u_toSun), 0.0);
  float shadow = lambert > 0.0 ? mix(1.0 - u_shadowStrength, 1.0, Shadow(n)) : 1.0;
  vec3 light = Ambient(n) + u_sunColor * lambert * shadow;
  vec3 color = itemColor.rgb * light;
  color *= tint;
  color += glow * tint * pow(1.0 - max(dot(smoothN, toEye), 0.0), 2.0);
#if DECALS > 0
  color = ApplyDecal(0, u_decalTex0, color);
#endif
#if DECALS > 1
  color = ApplyDecal(1, u_decalTex1, color);
#endif
#if DECALS > 2
  color = ApplyDecal(2, u_decalTex2, color);
#endif
#if DECALS > 3
  color = ApplyDecal(3, u_decalTex3, color);
#endif
  fragColor = vec4(Fog(color), itemColor.a);
#elif MODE == 1
  fragColor = vec4(Fog(itemColor.rgb * tint), itemColor.a);
#elif MODE == 2
  // params: x phase (0-1), y stripe count, z twist (turns from bottom to top)
  float u = v_uv.x;
  float v = v_uv.y;
  float swirl = sin(((u * u_params.y) + v * u_params.z * u_params.y - u_params.x * u_params.y) * 2.0 * PI);
  float band = smoothstep(-0.4, 0.9, swirl);
  float ends = smoothstep(0.0, 0.12, v) * (1.0 - smoothstep(0.82, 1.0, v));
  float edge = 1.0 - abs(dot(smoothN, toEye));
  float alpha = itemColor.a * mix(0.3, 1.0, band) * ends * (0.55 + 0.6 * edge);
  float lambert = 0.5 + 0.5 * dot(smoothN, u_toSun);
  vec3 color = itemColor.rgb * (Ambient(smoothN) * 0.9 + u_sunColor * lambert * 0.45);
  color = mix(color, vec3(1.0), band * 0.18) * tint;
  fragColor = vec4(Fog(color), clamp(alpha, 0.0, 1.0));
#else
  vec4 base = itemColor;
  if (u_hasTexture == 1) {
    base *= texture(u_texture, v_uv);
  } else {
    float r = length(v_uv - 0.5) * 2.0;
    base.a *= 1.0 - smoothstep(0.75, 1.0, r);
  }
  fragColor = vec4(Fog(base.rgb * tint), base.a);
#endif
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
uniform mat4 u_lightViewProj;
void main() { gl_Position = u_lightViewProj * mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_position, 1.0); }
)";

const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

std::string WorldDefines(int mode, int decals, bool shadows) {
  return "#define MODE " + std::to_string(mode) + "\n#define DECALS " + std::to_string(decals) +
         "\n#define SHADOWS " + std::to_string(shadows ? 1 : 0) + "\n";
}

}  // namespace engine::shaders
