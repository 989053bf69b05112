/*
 * Holds the GLSL that the renderer's programs are built from. The mesh pair is one text for many
 * programs: macros such as DEPTH_ONLY, TEXTURED and SHADOW_TAPS switch parts on and off, and both
 * stages must be built with the same values, or the outputs of one no longer match the inputs of
 * the other. The mesh and sky shaders read camera and light from the block `View`, while the flat
 * pair brings its own matrix and writes its colours unencoded. In `View`, six floats end 8 bytes
 * short of a vec4 boundary; std140 pads there, as alignas(16) does in ViewUniforms, so both must
 * change together.
 */
#pragma once

#include <string_view>

/// The renderer's GLSL. Light is added up in linear space and encoded as sRGB on the way out.
namespace Orvane::Engine::Platform::Shaders {

/// Goes before every shader of a scene. Its block `View` mirrors ViewUniforms.
inline constexpr std::string_view COMMON = R"(
const int MAX_LAMPS = 8;

layout(std140) uniform View {
    mat4 worldToClip;
    mat4 clipToWorld;
    mat4 worldToShadow;
    vec4 eye;
    vec4 towardSun;
    vec4 sunColor;
    vec4 ambientAbove;
    vec4 ambientBelow;
    vec4 zenithColor;
    vec4 horizonColor;
    vec4 fogColor;
    float fogStart;
    float fogPerUnit;
    float shadowDistance;
    float shadowStrength;
    float shadowTexel;
    float shadowLift;
    vec4 lampPlaces[MAX_LAMPS];
    vec4 lampColors[MAX_LAMPS];
};

vec3 ToLinear(vec3 color) {
    return mix(color / 12.92, pow((color + 0.055) / 1.055, vec3(2.4)), step(0.04045, color));
}

// A fit to the true curve, closer than 8 bits can tell, and several times cheaper than pow in software.
vec3 ToSrgb(vec3 color) {
    color = clamp(color, 0.0, 1.0);
    vec3 root = sqrt(color);
    vec3 curve = 0.304471 * sqrt(root) + 0.826216 * root - 0.052977 * color - 0.078199;
    return mix(color * 12.92, curve, step(0.0031308, color));
}

float FogAt(float away) {
    return clamp((away - fogStart) * fogPerUnit, 0.0, 1.0);
}
)";

// Places a vertex by dotting it with three matrix rows, which come from the instance or, when
// skinned, from a weighted sum of bones. The weights are not normalised here, so they must add up
// to 1 over the first INFLUENCES entries, at most 4. The bone texture holds 256 bones to a row,
// three texels each: bone 300 starts at texel 44 * 3 = 132 of row 1. Normals are divided by the
// squared scale before the rows multiply by it once more, so a scale of 2 halves that component.
// SHADOW_TAPS above 0 needs DEPTH_ONLY off, since worldNormal exists only then.
inline constexpr std::string_view MESH_VERTEX = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
layout(location = 3) in vec2 uv;
layout(location = 4) in vec4 joints;
layout(location = 5) in vec4 weights;
// The rows of the instance's matrix. A skinned instance gives only the number of its first bone, in rowX.x.
layout(location = 6) in vec4 rowX;
layout(location = 7) in vec4 rowY;
layout(location = 8) in vec4 rowZ;

uniform vec4 tint;
uniform vec4 tiling;

#if !DEPTH_ONLY
out vec3 worldPosition;
out vec3 worldNormal;
#endif
#if !DEPTH_ONLY || CUTOUT
out vec4 surfaceColor;
#endif
#if TEXTURED
out vec2 pictureUv;
#endif
#if SHADOW_TAPS > 0
out vec3 shadowPosition;
#endif

#if INFLUENCES > 0
uniform highp sampler2D bones;

mat3x4 Bone(float joint) {
    int bone = int(rowX.x + joint);
    ivec2 texel = ivec2((bone & 255) * 3, bone >> 8);
    return mat3x4(texelFetch(bones, texel, 0), texelFetch(bones, texel + ivec2(1, 0), 0),
                  texelFetch(bones, texel + ivec2(2, 0), 0));
}
#endif

void main() {
#if INFLUENCES == 0
    mat3x4 rows = mat3x4(rowX, rowY, rowZ);
#else
    mat3x4 rows = Bone(joints.x) * weights.x;
    for (int i = 1; i < INFLUENCES; ++i)
        rows += Bone(joints[i]) * weights[i];
#endif
    vec3 world = vec4(position, 1.0) * rows;
    gl_Position = worldToClip * vec4(world, 1.0);

#if !DEPTH_ONLY
    // Dividing by the squared scale keeps normals upright on a stretched object.
    vec3 squaredScale = rows[0].xyz * rows[0].xyz + rows[1].xyz * rows[1].xyz + rows[2].xyz * rows[2].xyz;
    worldNormal = normalize(vec4(normal / max(squaredScale, 1e-12), 0.0) * rows);
    worldPosition = world;
#endif
#if !DEPTH_ONLY || CUTOUT
    surfaceColor = color * tint;
#endif
#if TEXTURED
    pictureUv = uv * tiling.xy + tiling.zw;
#endif
#if SHADOW_TAPS > 0
    // Looking the shadow up a little off the surface keeps a face from shading itself.
    shadowPosition = (worldToShadow * vec4(world + worldNormal * shadowLift, 1.0)).xyz;
#endif
}
)";

// Cuts out first, then shades, fogs and premultiplies. A lamp fades with the square of 1 -
// d²/range²: at half its range that is 0.75² = 0.56, and beyond the range it is 0. Shadows fade
// over the last sixth of shadowDistance, so with 60 they are full up to 50 and gone at 60, which
// hides the edge of the map. A surface that only adds light fogs toward black rather than the
// fog's colour, and its alpha of 0 leaves what is behind it in place. Sampled colours are made
// linear before they meet the tint and the light.
inline constexpr std::string_view MESH_FRAGMENT = R"(
#if !DEPTH_ONLY
in vec3 worldPosition;
in vec3 worldNormal;
out vec4 pixel;
#endif
#if !DEPTH_ONLY || CUTOUT
in vec4 surfaceColor;
#endif
#if TEXTURED
in vec2 pictureUv;
uniform sampler2D picture;
#endif

uniform vec4 emission;
uniform float gloss;
uniform float alphaCutoff;
// x: 1 for a solid surface, whose alpha is ignored. y: 0 for one that only adds light.
uniform vec4 blending;

#if SHADOW_TAPS > 0
in vec3 shadowPosition;
uniform highp sampler2DShadow shadowMap;

float ShadowTap(float x, float y) {
    return textureLod(shadowMap, shadowPosition + vec3(x, y, 0.0) * shadowTexel, 0.0);
}

float Sunlight(float away) {
#if SHADOW_TAPS == 1
    float open = ShadowTap(0.0, 0.0);
#else
    float open = 0.25 * (ShadowTap(-0.9, -0.4) + ShadowTap(0.4, -0.9) + ShadowTap(0.9, 0.4) + ShadowTap(-0.4, 0.9));
#endif
    float nearness = clamp((1.0 - away / shadowDistance) * 6.0, 0.0, 1.0);
    return 1.0 - (1.0 - open) * nearness * shadowStrength;
}
#else
float Sunlight(float away) {
    return 1.0;
}
#endif

#if LIT
vec3 Lamplight(vec3 normal) {
    vec3 light = vec3(0.0);
    for (int i = 0; i < LAMPS; ++i) {
        vec3 toLamp = lampPlaces[i].xyz - worldPosition;
        float squared = dot(toLamp, toLamp);
        float reach = max(1.0 - squared * lampPlaces[i].w, 0.0);
        float facing = max(dot(normal, toLamp) * inversesqrt(squared + 1e-4) * 0.75 + 0.25, 0.0);
        light += lampColors[i].rgb * (reach * reach * facing);
    }
    return light;
}

vec3 Shade(vec3 albedo, vec3 toEye, float away) {
    vec3 normal = normalize(gl_FrontFacing ? worldNormal : -worldNormal);
    float facing = dot(normal, towardSun.xyz);
    vec3 sun = sunColor.rgb * (max(facing, 0.0) * Sunlight(away));
    // The sky is brighter toward the sun, which keeps facets apart in the shade too.
    vec3 ambient = mix(ambientBelow.rgb, ambientAbove.rgb, normal.y * 0.5 + 0.5) * (1.0 + towardSun.w * facing);
    vec3 color = albedo * (sun + ambient + Lamplight(normal));
#if GLOSSY
    vec3 view = toEye / away;
    float highlight = pow(max(dot(normal, normalize(view + towardSun.xyz)), 0.0), 8.0 + 120.0 * gloss * gloss);
    float grazing = pow(1.0 - clamp(dot(normal, view), 0.0, 0.999), 4.0);
    color = mix(color, horizonColor.rgb, grazing * gloss * (0.35 + 0.35 * normal.y)) + sun * (highlight * gloss);
#endif
    return color;
}
#endif

void main() {
#if !DEPTH_ONLY || CUTOUT
    vec4 surface = surfaceColor;
#endif
#if TEXTURED
    vec4 texel = texture(picture, pictureUv);
    surface *= vec4(ToLinear(texel.rgb), texel.a);
#endif
#if CUTOUT
    if (surface.a < alphaCutoff)
        discard;
#endif
#if !DEPTH_ONLY
    vec3 toEye = eye.xyz - worldPosition;
    float away = length(toEye);
#if LIT
    surface.rgb = Shade(surface.rgb, toEye, away);
#endif
    vec3 color = mix(surface.rgb + emission.rgb, fogColor.rgb * blending.y, FogAt(away));
    float alpha = max(surface.a, blending.x);
    pixel = vec4(ToSrgb(color) * alpha, alpha * blending.y);
#endif
}
)";

// Covers the screen with one triangle, (-1, -1), (3, -1), (-1, 3), made from gl_VertexID alone, so
// it needs no vertex attributes but must be drawn as three vertices from 0. Its depth is the
// farthest there is, so a depth test that rejects equal values would lose it against a buffer
// cleared to 1. `sight` runs between two unprojected points on the same line of view, which works
// without the camera's position. It is left at its own length because it has to interpolate
// linearly; the fragment shader normalises it.
inline constexpr std::string_view SKY_VERTEX = R"(
out vec3 sight;

void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 near = clipToWorld * vec4(corner, -1.0, 1.0);
    vec4 beyond = clipToWorld * vec4(corner, 0.9, 1.0);
    sight = beyond.xyz / beyond.w - near.xyz / near.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

inline constexpr std::string_view SKY_FRAGMENT = R"(
in vec3 sight;
out vec4 pixel;

void main() {
    vec3 direction = normalize(sight);
    float low = 1.0 - max(direction.y, 0.0);
    vec3 color = mix(zenithColor.rgb, horizonColor.rgb, low * low * low * low);
    // The land fades into the fog, so the sky must too where the two meet.
    color = mix(fogColor.rgb, color, smoothstep(0.0, 0.08, direction.y));

    float offSun = 1.0 - dot(direction, towardSun.xyz);
    float sun = 0.25 / (1.0 + 60.0 * offSun) + 3.0 * (1.0 - smoothstep(0.0005, 0.0008, offSun));
    color += sunColor.rgb * (sun * smoothstep(0.0, 0.04, direction.y));
    pixel = vec4(ToSrgb(color), 1.0);
}
)";

/// Everything unlit that is built from triangles each frame, and the UI. Colours are sRGB and premultiplied.
inline constexpr std::string_view FLAT_VERTEX = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in float edge;
layout(location = 4) in vec4 margins;

uniform mat4 toClip;

out vec2 pictureUv;
out vec4 tint;
out vec4 clipMargins;
flat out float fill;

void main() {
    gl_Position = toClip * vec4(position, 1.0);
    pictureUv = uv;
    tint = color;
    clipMargins = margins;
    fill = edge;
}
)";

// The sign of `fill` picks the source: below 0 the plain tint, above 0 a glyph whose outline lies
// where the field equals `fill`, and exactly 0 the picture. Dividing by the field's change per
// pixel makes the glyph's edge about one pixel wide at any size: on the outline itself the cover
// is 0.5. Both textures are read before the choice, because implicit derivatives are undefined
// inside branches that differ between pixels. One negative clip margin blanks the pixel, so
// clipping can vary within a batch; a margin of 0 still shows.
inline constexpr std::string_view FLAT_FRAGMENT = R"(
in vec2 pictureUv;
in vec4 tint;
in vec4 clipMargins;
flat in float fill;

uniform sampler2D picture;
uniform sampler2D glyphs;

out vec4 pixel;

void main() {
    float field = textureLod(glyphs, pictureUv, 0.0).r;
    float covered = clamp((field - fill) / max(length(vec2(dFdx(field), dFdy(field))), 1e-4) + 0.5, 0.0, 1.0);
    vec4 texel = texture(picture, pictureUv, -0.3);
    vec4 filled = fill < 0.0 ? vec4(1.0) : fill > 0.0 ? vec4(covered) : texel;
    pixel = tint * filled * float(all(greaterThanEqual(clipMargins, vec4(0.0))));
}
)";

} // namespace Orvane::Engine::Platform::Shaders
