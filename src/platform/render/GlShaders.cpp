#include "platform/render/GlShaders.h"

namespace sv {

std::string ShaderPrelude(bool gles, const std::string& defines) {
  return (gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
               : "#version 330 core\n") +
         defines;
}

// Variants by define: UNLIT, CLOUDS (lit otherwise) and TEXTURED.
//
// All lighting is done per vertex. Low-poly meshes carry one normal per face (their
// vertices are not shared), so this looks exactly like per-pixel lighting, and the pixel
// shader is left with one multiply: on a software rasteriser (and on phones) the pixel
// loop is the whole cost of a frame. Puddles darken and cool whole faces where a noise over
// the face's direction rises above a level set by "_puddlesScale", by "_puddlesFactor";
// "_facetShade" varies each face's brightness a little; faces turned from the sun get a faint
// cool back light, so the night side is not one flat tone;
// clouds take their cover from a noise whose cells are "_Scale" in size, worked out per corner
// on the CPU (CloudCover).
const char* const kSceneVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
#ifdef CLOUDS
layout(location = 4) in float aCover;
#endif
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform float uPuddlesScale;
uniform float uPuddlesFactor;
uniform float uScale;
uniform float uFacetShade;
uniform vec3 uCameraPosition;
// The share of the clouds' opacity left where the view meets the shell head-on.
const float kCloudsHeadOn = 0.45;
out vec4 vColor;
out vec2 vUV;

float hash(vec3 p) {
  p = fract(p * 0.3183099 + vec3(0.1, 0.2, 0.3));
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float noise(vec3 x) {
  vec3 i = floor(x);
  vec3 f = fract(x);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x),
                 mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
             mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x),
                 mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}

void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vUV = aUV;
  vec4 base = aColor * uColor;
#ifdef UNLIT
  vColor = base;
#else
  vec3 n = uNormalMatrix * aNormal;
  float len = length(n);
  // A mesh without normals is drawn fully lit rather than black.
  float light = len > 0.0001 ? max(dot(n / len, -uSunDirection), 0.0) : 1.0;
  vec3 rgb = base.rgb;
  float alpha = base.a;
#ifdef CLOUDS
  // Clouds catch light through their depth: never darker than a third lit.
  rgb = rgb * (uAmbient + uSunColor * (0.35 + 0.65 * light));
  // The cover's opacity is the mesh's own alpha, so a darker
  // "_Color" (rain) makes darker clouds rather than thinner ones.
  // The cover (CloudCover: a noise whose cells are "_Scale" in size) is worked out on the
  // CPU, only when the shell moves or the scale changes.
  alpha = aColor.a * aCover;
  // Under the player's camera the shell lies a few units below the lens and one cloud cell
  // fills the view: seen straight through, a full cover would hide the ground the player
  // works on. So the clouds thin where the view meets the shell head-on and keep their whole
  // cover where it grazes them, toward the planet's rim.
  vec3 toCamera = uCameraPosition - world.xyz;
  float head = len > 0.0001 && dot(toCamera, toCamera) > 0.0
                   ? abs(dot(n / len, normalize(toCamera))) : 0.0;
  alpha *= mix(1.0, kCloudsHeadOn, smoothstep(0.55, 0.85, head));
#else
  if (uPuddlesFactor > 0.0) {
    // Read at the face's direction: the corners of a low-poly face share its normal, so a
    // puddle is a whole wet facet. More of them as "_puddlesScale" grows.
    vec3 facing = len > 0.0001 ? n / len : vec3(0.0, 1.0, 0.0);
    float wet = smoothstep(1.0 - uPuddlesScale * 0.6, 1.05 - uPuddlesScale * 0.6,
                           noise(facing * 9.0)) * uPuddlesFactor;
    rgb = mix(rgb, rgb * 0.45 + vec3(0.03, 0.06, 0.12), clamp(wet * 2.0, 0.0, 1.0));
  }
  if (uFacetShade > 0.0) {
    // Large stretches of one colour show their facets: each face a little lighter or darker,
    // by "_facetShade", fixed by its direction.
    vec3 facing = len > 0.0001 ? n / len : vec3(0.0, 1.0, 0.0);
    rgb *= 1.0 + uFacetShade * (noise(facing * 23.0) * 2.0 - 1.0);
  }
  // The night side keeps its shapes: a faint cool light from opposite the sun.
  float back = len > 0.0001 ? max(dot(n / len, uSunDirection), 0.0) : 0.0;
  rgb = rgb * (uAmbient + uSunColor * light + vec3(0.13, 0.15, 0.22) * back);
#endif
  vColor = vec4(rgb, alpha);
#endif
}
)";

const char* const kSceneFragmentShader = R"(
in vec4 vColor;
in vec2 vUV;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  fragColor = vColor * texture(uTexture, vUV);
#else
  fragColor = vColor;
#endif
}
)";

}  // namespace sv
