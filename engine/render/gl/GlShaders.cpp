/*
 * Supplies GLSL source text as C++ string literals, in vertex and fragment pairs for scene
 * surfaces, shadow depth, the UI and the film effect. Each call returns a pointer to a literal, so
 * nothing is allocated and the text stays valid for the whole run. Within a pair, the outputs of
 * the vertex stage must match the fragment stage's inputs by name and type, or the program will
 * not link. Uniform names and attribute locations are a contract with the drawing code, so a
 * change here needs the same change there.
 */
#include "engine/render/gl/GlShaders.h"

namespace engine {

// The model matrix is an instance attribute and fills locations 4 to 7, one per column, so those
// numbers are taken. Fog treats vViewDepth as a distance that grows away from the camera, so uView
// must map points ahead to positive z.
const char* GlShaders::surfaceVertex() {
    return R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uView;
uniform mat4 uShadowVP;
uniform vec4 uMainTexST;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadow;
out float vViewDepth;
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    vNormal = mat3(aModel) * aNormal;
    vUV = aUV * uMainTexST.xy + uMainTexST.zw;
    vColor = aColor;
    vShadow = uShadowVP * world;
    vViewDepth = (uView * world).z;
    gl_Position = uViewProj * world;
}
)";
}

// Modes: 0 lit, 1 unlit, 2 particles (tint colour doubled, as particle artists expect).
const char* GlShaders::surfaceFragment() {
    // Shadow lookups outside the map return 1, so ground beyond its reach stays lit; the 0.002
    // taken off the depth keeps a surface from shading itself. With uShadowStrength 0.6 a fully
    // shadowed point keeps 0.4 of its diffuse light, and ambient is untouched. Saturation is
    // applied before fog, so the fog colour is never greyed. Linear fog from 10 to 30 at depth 15
    // gives (30 - 15) / 20 = 0.75, the share of surface colour kept. Mode 2 skips light, emission
    // and uBlend.
    return R"(#version 330 core
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vShadow;
in float vViewDepth;
uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform int uMode;
uniform vec4 uColor;
uniform vec4 uTint;
uniform vec3 uEmission;
uniform float uSaturation;
uniform float uBlend;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uShadows;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform int uFogMode;
uniform vec3 uFogParams;
uniform vec3 uFogColor;
out vec4 fragColor;

float shadowFactor() {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // One linear comparison already filters 2 x 2 texels.
    return mix(1.0, texture(uShadowMap, vec3(p.xy, p.z - 0.002)), uShadowStrength);
}

void main() {
    vec4 tex = texture(uMainTex, vUV);
    vec4 c;
    if (uMode == 2) {
        c = 2.0 * uTint * vColor * tex;
    } else {
        c = uColor * vColor * tex;
        if (uMode == 0) {
            vec3 n = normalize(vNormal);
            float diffuse = max(dot(n, -uLightDir), 0.0);
            if (uShadows != 0 && diffuse > 0.0) diffuse *= shadowFactor();
            c.rgb *= uAmbient + uLightColor * diffuse;
        }
        c.rgb += uEmission;
        c.rgb = mix(c.rgb, uTint.rgb, uBlend);
    }
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(vec3(grey), c.rgb, uSaturation);
    if (uFogMode != 0) {
        float d = vViewDepth, f;
        if (uFogMode == 1) f = clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
        else if (uFogMode == 2) f = exp(-uFogParams.z * d);
        else f = exp(-(uFogParams.z * d) * (uFogParams.z * d));
        c.rgb = mix(uFogColor, c.rgb, f);
    }
    fragColor = c;
}
)";
}

// Uses the same locations, 0 and 4, as the surface program, so one mesh and instance layout can
// feed both passes.
const char* GlShaders::depthVertex() {
    return R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * aModel * vec4(aPos, 1.0); }
)";
}

// The body is empty because the depth test stage writes gl_FragCoord.z by itself; the pass has no
// colour output.
const char* GlShaders::depthFragment() {
    return R"(#version 330 core
void main() {}
)";
}

// Positions share the unit of uScreen, with the origin at the bottom left and y upwards: x = 200
// on a width of 800 becomes 200 / 800 * 2 - 1 = -0.5.
const char* GlShaders::uiVertex() {
    return R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

// Greys the colour after the vertex tint and leaves alpha alone, so a desaturated element keeps
// its shape and blending.
const char* GlShaders::uiFragment() {
    return R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform float uSaturation;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUv) * vColor;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(mix(vec3(grey), c.rgb, uSaturation), c.a);
}
)";
}

// One triangle that covers the viewport (one band of the picture); its texture coordinates run 0..1 over it.
const char* GlShaders::filmVertex() {
    // Needs no vertex buffer, just a draw of three vertices: ids 0, 1 and 2 give p = (0,0), (2,0)
    // and (0,2), hence corners (-1,-1), (3,-1) and (-1,3). Clipping leaves the part where p runs
    // from 0 to 1.
    return R"(#version 330 core
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

// Pixels are counted from uOrigin, so grain and scratches stay fixed to the band wherever it sits.
// A scratch holds its x as a fraction of the width, its half width in pixels, its strength and a
// seed for the gaps. uScratchCount must not exceed 8, and uGrainSize and each half width must be
// above zero. The vignette darkens a corner by the full uVignette (0.5 * 2) and the middle of an
// edge by half of it.
const char* GlShaders::filmFragment() {
    return R"(#version 330 core
in vec2 vUV;
uniform sampler2D uPicture;
uniform vec2 uPictureScale;
uniform vec2 uOrigin;
uniform vec2 uSize;
uniform int uMonochrome;
uniform vec3 uTone;
uniform float uGrain;
uniform float uGrainSize;
uniform vec2 uGrainOffset;
uniform float uScratch;
uniform int uScratchCount;
uniform vec4 uScratches[8];
uniform float uBrightness;
uniform float uVignette;
out vec4 fragColor;

// A cheap value in [0, 1) per cell, stable for a given cell.
float cellNoise(vec2 cell) {
    vec3 q = fract(vec3(cell.xyx) * vec3(0.1031, 0.1030, 0.0973));
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

void main() {
    vec3 c = texture(uPicture, vUV * uPictureScale).rgb;
    if (uMonochrome != 0) c = vec3(dot(c, vec3(0.299, 0.587, 0.114))) * uTone;
    vec2 pixel = gl_FragCoord.xy - uOrigin;
    c += (cellNoise(floor(pixel / uGrainSize) + uGrainOffset) - 0.5) * uGrain;
    for (int i = 0; i < uScratchCount; ++i) {
        vec4 s = uScratches[i];
        float across = abs(pixel.x - s.x * uSize.x);
        float line = 1.0 - smoothstep(0.0, s.y, across);
        // The line breaks off here and there along its length.
        float whole = step(0.3, cellNoise(vec2(floor(pixel.y / 23.0), s.w)));
        c += line * whole * s.z * uScratch;
    }
    c *= uBrightness;
    vec2 fromCentre = pixel / uSize - 0.5;
    c *= 1.0 - uVignette * dot(fromCentre, fromCentre) * 2.0;
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";
}

// Pairs each vertex source with its own fragment source; a program added to this class has to be
// listed here too.
std::vector<GlShaders::Program> GlShaders::all() {
    return {{surfaceVertex(), surfaceFragment()}, {depthVertex(), depthFragment()}, {uiVertex(), uiFragment()},
            {filmVertex(), filmFragment()}};
}

}  // namespace engine
