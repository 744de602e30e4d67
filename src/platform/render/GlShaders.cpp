#include "platform/render/GlShaders.h"

namespace sv {

std::string ShaderPrelude(bool gles) {
  return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
              : "#version 330 core\n";
}

const char* const kSceneVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUV;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  vUV = aUV;
  gl_Position = uViewProjection * world;
}
)";

// uMode: 0 lit, 1 unlit, 2 clouds. Puddles darken and cool the colour where a slow world-space
// noise rises above a level set by "_puddlesScale", by the amount "_puddlesFactor".
const char* const kSceneFragmentShader = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
uniform vec4 uColor;
uniform int uMode;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform sampler2D uTexture;
uniform float uPuddlesScale;
uniform float uPuddlesFactor;
uniform float uScale;
out vec4 fragColor;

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
  vec4 base = vColor * uColor * texture(uTexture, vUV);
  if (uMode == 1) {
    fragColor = base;
    return;
  }
  float light = 1.0;
  float len = length(vNormal);
  vec3 rgb = base.rgb;
  if (len > 0.0001) {
    vec3 n = vNormal / len;
    light = max(dot(n, -uSunDirection), 0.0);
  }
  if (uPuddlesFactor > 0.0) {
    float wet = smoothstep(1.0 - uPuddlesScale * 0.6, 1.05 - uPuddlesScale * 0.6,
                           noise(vWorld * 0.35)) * uPuddlesFactor;
    rgb = mix(rgb, rgb * 0.45 + vec3(0.03, 0.06, 0.12), clamp(wet * 2.0, 0.0, 1.0));
  }
  rgb = rgb * (uAmbient + uSunColor * light);
  float alpha = base.a;
  if (uMode == 2) {
    // Clouds catch light through their depth: never darker than the ambient half-lit.
    rgb = base.rgb * (uAmbient + uSunColor * (0.35 + 0.65 * light));
    alpha *= smoothstep(0.55, 0.75, noise(vWorld * max(uScale, 0.0001) * 30.0));
  }
  fragColor = vec4(rgb, alpha);
}
)";

}  // namespace sv
