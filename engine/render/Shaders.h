/*
 * Three vertex and fragment shader pairs that turn vertices into shaded pixels. The mesh stage
 * places model-space vertices with uModel, while effect vertices arrive already in world space and
 * interface vertices in pixels. Each vertex stage reads its attributes at locations 0 to 2, so
 * vertex layouts must match them, and hands its outputs to its fragment stage by name. Interface
 * positions map 0..uScreen to -1..1 with no flip of y, so x 640 on a 1280 wide screen lands at 0
 * and y 0 at the bottom edge.
 */
#pragma once
// GLSL sources of the forward renderer (OpenGL 3.3 core).
namespace engine::shaders {

// Lit meshes: a directional light with hemispheric ambient, linear fog by distance from the eye.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
uniform int uUnlit;
uniform vec3 uLightDirection;   // direction the light travels
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;
void main() {
    vec4 base = vColor * uColor;
    vec3 color = base.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        vec3 toEye = normalize(uEye - vWorld);
        float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.15;
        color = base.rgb * (ambient + uLightColor * diffuse) + vec3(rim);
    }
    if (uFog != 0) {
        float f = clamp((distance(uEye, vWorld) - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(color, base.a);
}
)";

// Effects: world-space quads (particles, lines, trails, blob shadows) and debug lines.
inline constexpr const char* kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// For a round quad, r is 0 at the centre, 1 at the middle of a side and about 1.41 in a corner.
// Alpha is full up to 0.35, half at 0.675 and zero from 1, where the corners are discarded.
// Additive colour is scaled towards black in fog, because mixing in the fog colour would add that
// light on top of a scene that already has it.
inline constexpr const char* kEffectFragment = R"(#version 330 core
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform int uRound;      // 1: a soft disc inside the quad (particles, shadows)
uniform int uAdditive;   // additive effects fade to nothing in fog instead of to the fog colour
uniform vec3 uEye;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;
void main() {
    vec4 color = vColor;
    if (uRound == 1) {
        float r = length(vUv * 2.0 - 1.0);
        color.a *= 1.0 - smoothstep(0.35, 1.0, r);
        if (r > 1.0) discard;
    }
    if (uFog != 0) {
        float f = clamp((distance(uEye, vWorld) - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
        if (uAdditive == 1) color.rgb *= 1.0 - f; else color.rgb = mix(color.rgb, uFogColor, f);
    }
    fragColor = color;
}
)";

// The interface: screen pixels, a texture that is RGBA or single-channel coverage.
inline constexpr const char* kPaintVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mode 2 takes its colour from the vertex alone and uses the texture's red channel to scale alpha,
// so a single-channel texture is enough; any value other than 0 or 1 ends up here too.
inline constexpr const char* kPaintFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;   // 0 plain colour, 1 RGBA picture, 2 coverage (text)
out vec4 fragColor;
void main() {
    if (uMode == 0) fragColor = vColor;
    else if (uMode == 1) fragColor = vColor * texture(uTexture, vUv);
    else fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
}
)";

} // namespace engine::shaders
