// The world's GLSL programs: lit shapes and blob shadows.
#include "platform/sdl/WorldShaders.h"

namespace platform::WorldShaders {
namespace {

// What every world vertex program reads: the unit mesh's corner and the instance's matrix and
// colour, and the camera's view-projection.
const char* const kInstanceInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
)";

}  // namespace

// Lighting runs per vertex: the shapes are low-poly and mostly flat, and the software
// rasteriser spends its time per pixel, so a pixel only passes its colour on. Flat shapes are
// seen from both sides and light both; closed shapes show only their front faces (the back
// ones are culled), so their program lights the front alone and passes one colour on, which
// halves what the rasteriser sets up per triangle and interpolates per pixel.
const char* const kLitVertex = R"(
layout(location = 1) in vec3 aNormal;
uniform vec3 uLightDirection;
uniform vec3 uEye;
uniform vec4 uFog;  // rgb: sky colour
out vec4 vFront;
#ifdef TWO_SIDED
out vec4 vBack;
#endif
vec3 Lit(vec3 n, vec3 colour) {
  float diffuse = max(dot(n, uLightDirection), 0.0);
  // Sky light from above, warm bounce from the grass below, a slightly yellow sun.
  vec3 ambient = mix(vec3(0.46, 0.45, 0.40), vec3(0.58, 0.60, 0.64), n.y * 0.5 + 0.5);
  return colour * (ambient + vec3(0.50, 0.48, 0.44) * diffuse);
}
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Inverse-transpose of a rotation-times-scale matrix without inverting per vertex.
  mat3 m = mat3(model);
  vec3 inverseScale2 = vec3(1.0 / max(dot(m[0], m[0]), 1e-8), 1.0 / max(dot(m[1], m[1]), 1e-8),
                            1.0 / max(dot(m[2], m[2]), 1e-8));
  vec3 n = normalize(m * (aNormal * inverseScale2));
  float fog = smoothstep(80.0, 220.0, length(world.xyz - uEye)) * 0.85;
  // Flat shapes are seen from both sides; the back gets its own light.
  vFront = vec4(mix(Lit(n, aColor.rgb), uFog.rgb, fog), aColor.a);
#ifdef TWO_SIDED
  vBack = vec4(mix(Lit(-n, aColor.rgb), uFog.rgb, fog), aColor.a);
#endif
  gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(
in vec4 vFront;
out vec4 fragColor;
#ifdef TWO_SIDED
in vec4 vBack;
void main() { fragColor = gl_FrontFacing ? vFront : vBack; }
#else
void main() { fragColor = vFront; }
#endif
)";

std::string Vertex(const char* body, bool twoSided) {
  return std::string("#version 330 core\n") + (twoSided ? "#define TWO_SIDED\n" : "") + kInstanceInputs + body;
}

std::string Fragment(const char* body, bool twoSided) {
  return std::string("#version 330 core\n") + (twoSided ? "#define TWO_SIDED\n" : "") + body;
}

const char* const kShadowVertex = R"(
out vec2 vLocal;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vLocal = aPosition.xz * 2.0;
  vColor = aColor;
  gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

const char* const kShadowFragment = R"(
in vec2 vLocal;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = length(vLocal);
  fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.35, 1.0, r)));
}
)";

}  // namespace platform::WorldShaders
