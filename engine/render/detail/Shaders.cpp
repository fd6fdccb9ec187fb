/*
 * Holds the GLSL bodies of the surface, depth, sky, particle and overlay programs as plain
 * strings. In each pair the vertex shader's outputs reach the fragment shader by name and type, so
 * both texts must change together. Uniforms are found by name at run time, so renaming one here
 * also means renaming it where it is set. Surfaces and particles compute fog with the same
 * formula; changing one alone would make puffs stand out from the ground behind them.
 */
#include "engine/render/detail/Shaders.h"

namespace engine::render_detail::shaders {

// One text for both dialects: ShaderProgram puts the version line, and for ES the precisions,
// before each.

const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    // Looking the shadow up a little off the surface keeps lit faces free of self-shadowing.
    vShadow = uShadowMatrix * vec4(world.xyz + normalize(vNormal) * uShadowNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// The shadow takes away sunlight only, never the ambient part. Points outside the shadow map count
// as fully lit; inside, nine lookups are averaged, so six lit and three dark give 0.67. Back faces
// turn their normal round, so thin sheets are lit from both sides. Fog grows linearly: with a
// range of 50 to 150, a point 100 away is half fog. A range whose end is not beyond its start
// means no fog, which also avoids dividing by zero. The picture's alpha decides only the discard;
// the alpha written is uOpacity.
const char* const kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform sampler2D uPicture;
uniform sampler2DShadow uShadowMap;
uniform float uShadowsOn;
uniform float uShadowTexel;
uniform vec4 uTint;
uniform float uOpacity;
uniform vec3 uToSun;
uniform vec3 uSunLight;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

float sunShare() {
    if (uShadowsOn < 0.5) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // A 3 x 3 filter softens the edge of the map's texels.
    float lit = 0.0;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            lit += texture(uShadowMap, vec3(p.xy + vec2(dx, dy) * uShadowTexel, p.z));
        }
    }
    return lit / 9.0;
}

void main() {
    vec4 base = texture(uPicture, vUv) * vColor * uTint;
    // Cut-out pictures (leaves) are drawn solid or not at all; there is no sorted blending.
    if (base.a < 0.35) discard;
    vec3 normal = normalize(vNormal);
    if (!gl_FrontFacing) normal = -normal;
    float facing = max(dot(normal, uToSun), 0.0);
    vec3 lit = base.rgb * (uAmbient + uSunLight * facing * sunShare());
    float distanceAway = distance(vWorld, uCameraPosition);
    float fog = uFogRange.y > uFogRange.x
        ? clamp((distanceAway - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0)
        : 0.0;
    fragColor = vec4(mix(lit, uFogColor, fog), uOpacity);
}
)";

// Reads only location 0, so the vertex layout of the surface shaders serves here too.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Empty because depth is written without any help from the shader. No picture is read, so a
// cut-out leaf casts the shadow of its whole triangles.
const char* const kDepthFragment = R"(
void main() {}
)";

// One triangle over the whole screen; each pixel looks up the sky along its own view ray.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProjection * vec4(corner, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The power of 0.6 brings the top colour in early: at a height of 0.25 the mix is already about
// 0.44. Below the horizon the fog colour is complete at -0.25. Both formulas give uSkyHorizon at
// 0, so no seam shows.
const char* const kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    float up = normalize(vRay).y;
    vec3 sky = mix(uSkyHorizon, uSkyTop, pow(clamp(up, 0.0, 1.0), 0.6));
    // Below the horizon the sky fades into the fog, where the ground ends.
    vec3 below = mix(uSkyHorizon, uFogColor, clamp(-up * 4.0, 0.0, 1.0));
    fragColor = vec4(up >= 0.0 ? sky : below, 1.0);
}
)";

// Positions are already in world space, so there is no model matrix, and vWorld passes them on for
// the fog distance.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The distance from the centre is 0 in the middle of the quad and 1 at the middle of each side.
// Alpha is full up to 0.55, half at 0.775 and zero from 1 on, so the corners, at about 1.41,
// vanish. Fog changes the colour but not the alpha.
const char* const kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    // A round, soft-edged puff from a square quad.
    float fromCentre = length(vUv * 2.0 - 1.0);
    float alpha = vColor.a * (1.0 - smoothstep(0.55, 1.0, fromCentre));
    if (alpha <= 0.003) discard;
    float distanceAway = distance(vWorld, uCameraPosition);
    float fog = uFogRange.y > uFogRange.x
        ? clamp((distanceAway - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0)
        : 0.0;
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog), alpha);
}
)";

// Maps positions from 0 to uScreen onto -1 to 1, without turning y over. With a screen of 800 x
// 600, (400, 300) lands at the centre and (0, 0) at (-1, -1). Both sides of uScreen must be above
// zero.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The white texture leaves the plain vertex colour, and a coverage texture, read as white with
// alpha, gives text in that colour.
const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
    fragColor = texture(uPicture, vUv) * vColor;
}
)";

}  // namespace engine::render_detail::shaders
