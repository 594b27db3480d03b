/*
 * Holds the GLSL bodies of the world and shadow programs, and turns a WorldVariant into the number
 * and the #define lines that tell one build of the world program from another. The #define lines
 * have to stand ahead of both world bodies, whose #if tests decide from them which inputs, outputs
 * and steps exist. An output of the vertex body and its input in the fragment body sit under the
 * same condition, so the two must change together or the program no longer links. For a lit mesh
 * the vertex stage works out shade and sunlight, and the fragment stage adds shadow, glow, decals
 * and fog, in that order.
 */
#include "engine/render/WorldShaders.h"

namespace engine::shaders {

// What is the same across a face or an instance is worked out here, once a vertex, and
// handed on flat; what is linear in the world (the shadow map's coordinates, a decal's
// box) is interpolated instead of transformed again for every fragment. Software GL runs
// the fragment program for every pixel and sets up every output for every triangle, so
// both the fragment's work and the number of outputs count.
const char* const kWorldVertex = R"(
// The funnel, and a lit thing that glows, shade by the angle to the eye.
#define RIM (MODE == 2 || (MODE == 0 && GLOW))
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
// Per instance: batches stream these, single draws set them as constant attributes.
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec4 i_color;
layout(location = 9) in vec4 i_tintGlow;  // rgb tint, a glow
layout(location = 10) in vec4 i_normal0;  // the model's normal matrix, by columns
layout(location = 11) in vec4 i_normal1;
layout(location = 12) in vec4 i_normal2;
uniform mat4 u_viewProj;
uniform mat4 u_lightViewProj;
uniform vec3 u_toSun;
uniform vec3 u_sunColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform mat4 u_decal[4];
#if FOG || RIM
out vec3 v_world;
#endif
#if MODE == 0
// Lit meshes are faceted: the three vertices of a face carry its normal, so its light is
// one colour under the sun and one in shade.
flat out vec3 v_shade;
flat out vec3 v_sun;
#endif
#if RIM
#if MODE == 2
out vec3 v_normal;
#else
flat out vec3 v_normal;
#endif
flat out vec4 v_tintGlow;
#endif
#if MODE >= 2
out vec2 v_uv;
#endif
#if SHADOWS
// The map's coordinates, biased for the face's slope to the sun; the sun's view is
// orthographic, so they interpolate exactly.
out vec3 v_shadowAt;
// 1 for an instance lit by the sun alone, drawn in a batch with receivers of shadows.
flat out float v_shadowless;
#endif
#if DECALS > 0
out vec3 v_decal[DECALS];  // where the fragment lies in each decal's box
#endif
flat out vec4 v_color;
void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  vec4 world = model * vec4(a_position, 1.0);
#if FOG || RIM
  v_world = world.xyz;
#endif
#if MODE == 0 || MODE == 2
  vec3 n = normalize(mat3(i_normal0.xyz, i_normal1.xyz, i_normal2.xyz) * a_normal);
#endif
#if RIM
  v_normal = n;
  v_tintGlow = i_tintGlow;
#endif
#if MODE >= 2
  v_uv = a_uv;
#endif
  vec4 color = i_color * a_color;
#if MODE == 2
  v_color = color;
#else
  // The tint multiplies the whole colour, light included: it goes in once here.
  v_color = vec4(color.rgb * i_tintGlow.rgb, color.a);
#endif
#if MODE == 0
  float lambert = max(dot(n, u_toSun), 0.0);
  v_shade = v_color.rgb * mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
  v_sun = v_color.rgb * u_sunColor * lambert;
#endif
#if SHADOWS
  vec3 p = (u_lightViewProj * world).xyz * 0.5 + 0.5;
  float slope = 1.0 - lambert;
  v_shadowAt = vec3(p.xy, p.z - (0.0008 + 0.002 * slope));
  v_shadowless = i_normal0.w;
#endif
#if DECALS > 0
  for (int i = 0; i < DECALS; ++i) v_decal[i] = (u_decal[i] * world).xyz;
#endif
  gl_Position = u_viewProj * world;
}
)";

// Shadow dims only v_sun, never v_shade: with strength 0.6 and a Shadow() of 0.5, sunlight is
// scaled by 0.4 + 0.6 * 0.5 = 0.7. A decal's box runs from -0.5 to 0.5, so RingSample's r reaches
// 1 at the middle of a side; a ring of 0.25 fills r from 0.75 to 1, and a ring of 1 the whole
// disc. Decals blend by index, a later one over an earlier. Fog squares its share: halfway between
// start and end it mixes in 0.25. The funnel's stripe count must be whole for its stripes to meet
// at u 0 and 1.
const char* const kWorldFragment = R"(
#define RIM (MODE == 2 || (MODE == 0 && GLOW))
#if FOG || RIM
in vec3 v_world;
#endif
#if MODE == 0
flat in vec3 v_shade;
flat in vec3 v_sun;
#endif
#if RIM
#if MODE == 2
in vec3 v_normal;
#else
flat in vec3 v_normal;
#endif
flat in vec4 v_tintGlow;
#endif
#if MODE >= 2
in vec2 v_uv;
#endif
#if SHADOWS
in vec3 v_shadowAt;
flat in float v_shadowless;
#endif
#if DECALS > 0
in vec3 v_decal[DECALS];
#endif
flat in vec4 v_color;
out vec4 fragColor;

uniform vec4 u_params;
uniform vec3 u_eye;
uniform vec3 u_toSun;
uniform vec3 u_sunColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec3 u_fogColor;
uniform vec2 u_fog;          // start, end (m), end > start
uniform float u_shadowStrength;
uniform float u_shadowTexel;
uniform sampler2DShadow u_shadowMap;
uniform sampler2D u_texture;

uniform vec4 u_decalColor[4];
uniform float u_decalRing[4];
uniform sampler2D u_decalTex0;
uniform sampler2D u_decalTex1;
uniform sampler2D u_decalTex2;
uniform sampler2D u_decalTex3;

const float PI = 3.14159265;

#if SHADOWS
float Shadow() {
  vec3 p = v_shadowAt;
  // Beyond the map's slice everything is lit.
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  // Four bilinear compares half a texel apart: a 3x3-texel soft edge for a quarter of the
  // taps of a 3x3 filter, which matters on software GL.
  float lit = texture(u_shadowMap, vec3(p.xy + vec2(-0.5, -0.5) * u_shadowTexel, p.z));
  lit += texture(u_shadowMap, vec3(p.xy + vec2(0.5, -0.5) * u_shadowTexel, p.z));
  lit += texture(u_shadowMap, vec3(p.xy + vec2(-0.5, 0.5) * u_shadowTexel, p.z));
  lit += texture(u_shadowMap, vec3(p.xy + vec2(0.5, 0.5) * u_shadowTexel, p.z));
  return lit * 0.25;
}
#endif

vec4 RingSample(int i, vec3 local) {
  float r = length(local.xy) * 2.0;
  float aa = 0.02;
  float inner = 1.0 - clamp(u_decalRing[i], 0.0, 1.0);
  float ring = smoothstep(inner - aa, inner, r) * (1.0 - smoothstep(1.0 - aa, 1.0, r));
  float disc = 1.0 - smoothstep(1.0 - aa, 1.0, r);
  return vec4(u_decalColor[i].rgb, mix(ring, disc, step(1.0, u_decalRing[i])) * u_decalColor[i].a);
}

vec4 TextureSample(int i, sampler2D tex, vec3 local) {
  vec4 t = texture(tex, local.xy + 0.5);
  return vec4(t.rgb * u_decalColor[i].rgb, t.a * u_decalColor[i].a);
}

vec3 Blend(vec3 color, vec4 d, vec3 local) {
  float depthFade = 1.0 - smoothstep(0.35, 0.5, abs(local.z));
  return mix(color, d.rgb, d.a * depthFade);
}

// Outside its box a decal leaves the colour.
#define DECAL(i, tex, textured, local) { \
  if (all(lessThanEqual(abs(local), vec3(0.5)))) \
    color = Blend(color, textured == 1 ? TextureSample(i, tex, local) : RingSample(i, local), local); }

vec3 Fog(vec3 color) {
#if FOG
  float f = clamp((distance(u_eye, v_world) - u_fog.x) / (u_fog.y - u_fog.x), 0.0, 1.0);
  return mix(color, u_fogColor, f * f);
#else
  return color;
#endif
}

vec3 Ambient(vec3 n) { return mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5); }

void main() {
  vec4 itemColor = v_color;
#if MODE == 0
#if SHADOWS
  // A face turned from the sun has no sunlight to shadow, and one of an instance that
  // takes no shadows none to take.
  float shadow = mix(1.0 - u_shadowStrength, 1.0, max(Shadow(), v_shadowless));
  vec3 color = v_shade + v_sun * shadow;
#else
  vec3 color = v_shade + v_sun;
#endif
#if GLOW
  vec3 toEye = normalize(u_eye - v_world);
  color += v_tintGlow.a * v_tintGlow.rgb * pow(1.0 - max(dot(v_normal, toEye), 0.0), 2.0);
#endif
#if DECALS > 0
  DECAL(0, u_decalTex0, DECAL_TEX0, v_decal[0])
#endif
#if DECALS > 1
  DECAL(1, u_decalTex1, DECAL_TEX1, v_decal[1])
#endif
#if DECALS > 2
  DECAL(2, u_decalTex2, DECAL_TEX2, v_decal[2])
#endif
#if DECALS > 3
  DECAL(3, u_decalTex3, DECAL_TEX3, v_decal[3])
#endif
  fragColor = vec4(Fog(color), itemColor.a);
#elif MODE == 1
  fragColor = vec4(Fog(itemColor.rgb), itemColor.a);
#elif MODE == 2
  // params: x phase (0-1), y stripe count, z twist (turns from bottom to top)
  vec3 tint = v_tintGlow.rgb;
  vec3 smoothN = normalize(v_normal);
  vec3 toEye = normalize(u_eye - v_world);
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
#if TEXTURED
  base *= texture(u_texture, v_uv);
#else
  float r = length(v_uv - 0.5) * 2.0;
  base.a *= 1.0 - smoothstep(0.75, 1.0, r);
#endif
  fragColor = vec4(Fog(base.rgb), base.a);
#endif
}
)";

// The attribute locations match those of kWorldVertex, so one mesh and one instance layout can
// feed both programs. The position goes through the same u_lightViewProj * model product as
// v_shadowAt there; if one changes without the other, the depths compared no longer belong to the
// same point. The bias is taken off only at lookup, from 0.0008 for a face square to the sun to
// 0.0028 for one edge-on, so the depth written here stays unbiased.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
uniform mat4 u_lightViewProj;
void main() { gl_Position = u_lightViewProj * mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_position, 1.0); }
)";

// The colour is a constant that carries nothing. The depth comes from gl_Position through the
// fixed pipeline, as the body neither writes gl_FragDepth nor discards, which also leaves early
// depth tests possible.
const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Packs the fields side by side: mode in bits 0-1, decals in 2-4, texturedDecals in 5-8, then one
// bit each for shadows, glow, textured and fog. Lit with two decals, the first textured, shadows
// and fog gives 8 + 32 + 512 + 4096 = 4648. Keys stay distinct only while mode is 0-3, decals at
// most 7 and texturedDecals below 16; a fifth decal's texture bit would land on the shadows bit. A
// new field can start at bit 13.
std::uint32_t WorldVariant::Key() const {
  return static_cast<std::uint32_t>(mode) | static_cast<std::uint32_t>(decals) << 2 |
         static_cast<std::uint32_t>(texturedDecals) << 5 | (shadows ? 1u : 0u) << 9 | (glow ? 1u : 0u) << 10 |
         (textured ? 1u : 0u) << 11 | (fog ? 1u : 0u) << 12;
}

// Flags are written as 0 or 1 rather than left out, because the bodies test them with #if and not
// #ifdef. SHADOWS 1 compiles only with MODE 0: the vertex body takes its bias from lambert, which
// it declares in that mode alone. The text ends in a line break so that whatever follows starts on
// a line of its own.
std::string WorldDefines(const WorldVariant& v) {
  std::string d = "#define MODE " + std::to_string(v.mode) + "\n#define DECALS " + std::to_string(v.decals) +
                  "\n#define SHADOWS " + std::to_string(v.shadows ? 1 : 0) + "\n#define GLOW " +
                  std::to_string(v.glow ? 1 : 0) + "\n#define TEXTURED " + std::to_string(v.textured ? 1 : 0) +
                  "\n#define FOG " + std::to_string(v.fog ? 1 : 0) + "\n";
  // A line is written for each possible decal, also beyond v.decals, where the fragment body does
  // not read it. A texturedDecals of 5 (binary 0101) gives 1, 0, 1, 0 for DECAL_TEX0 to
  // DECAL_TEX3. The bodies spell out four decals in their uniform arrays, samplers and DECAL
  // lines, so raising kMaxDecals means extending those as well.
  for (int i = 0; i < kMaxDecals; ++i)
    d += "#define DECAL_TEX" + std::to_string(i) + " " + std::to_string((v.texturedDecals >> i) & 1) + "\n";
  return d;
}

}  // namespace engine::shaders
