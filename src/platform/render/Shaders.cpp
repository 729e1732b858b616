// Shader bodies. Lighting is done in linear space from sRGB-authored colours and written back
// encoded, so the 8-bit colour buffers hold display values.
#include "platform/render/Shaders.h"

#include "platform/render/Gl.h"

namespace platform::shaders {

namespace {
// Colour-space helpers every stage may use. Colours that are flat across a triangle are made
// linear per vertex: a software renderer pays for every pow per pixel.
const char* const kColourSpace = R"(
vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 toSrgb(vec3 c) {
    c = max(c, vec3(0.0));
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}
)";
}  // namespace

// The order of the pieces matters. GLSL wants the version directive ahead of everything else, and
// the defines must stand before the body because its #ifndef defaults, such as SHADOW_TAPS, apply
// only where nothing was defined earlier. A body therefore carries no version line of its own.
std::string compose(const char* body, Dialect dialect, const std::string& defines) {
    // GLSL ES has no default precision for floats in a fragment shader, nor for sampler2DShadow in
    // either stage, so the ES header must state them or the lit fragment body would not compile.
    std::string s =
        dialect == Dialect::Desktop330
            ? "#version 330 core\n"
            : "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
    return s + defines + kColourSpace + body;
}

// The four iModel vectors are the columns of the model matrix. Vertex and instance colours
// multiply as authored, and the product is then made linear; emission takes the vertex colour but
// not the instance colour. With iParams.z above 0.5 the pulse swings between 0.44 and 1.0,
// otherwise it stays 1. Specular power grows exponentially with smoothness: 0 gives exp2(2) = 4, 1
// gives exp2(11) = 2048. vParams must be flat in both stages, and its layout must match what the
// fragment body reads.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iEmission;
layout(location = 10) in vec4 iParams;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
uniform float uTime;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;     // linear
out vec3 vEmission;  // linear
flat out vec4 vParams;  // metallic, smoothness, pulse now, specular power: one value an instance
out vec4 vShadow;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * aNormal;
    vec4 color = aColor * iColor;
    vColor = vec4(toLinear(color.rgb), color.a);
    vEmission = toLinear(iEmission.rgb * aColor.rgb);
    float pulse = iParams.z > 0.5 ? 0.72 + 0.28 * sin(uTime * 4.5) : 1.0;
    vParams = vec4(iParams.xy, pulse, exp2(2.0 + iParams.y * 9.0));
    // Look the shadow up a little off the surface: no acne on faces lit at a grazing angle.
    vShadow = uShadowMatrix * (world + vec4(normalize(vNormal) * uShadowNormalOffset, 0.0));
    gl_Position = uViewProjection * world;
}
)";

// Faces turned from the sun skip the shadow lookup. Points outside the shadow map, or beyond its
// far plane, count as sunlit, so the map's border casts no edge. The depth bias grows as light
// grazes the face: ndl 1 gives 0.0008, 0.6 gives 0.0018. Back faces flip their normal, so both
// sides of a thin surface are lit. The pulse scales emission and alpha together. Fog follows a
// squared exponential, so distance times density of 1 gives about 63% fog; it is mixed in before
// toSrgb, which makes uFogColor a linear colour.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
flat in vec4 vParams;
in vec4 vShadow;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform float uTranslucent;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;


#ifndef SHADOW_TAPS
#define SHADOW_TAPS 9
#endif
#ifndef SPECULAR
#define SPECULAR 1
#endif

// Filtered taps of the comparison sampler (each a 2x2 blend): nine give soft edges without
// banding; four or one are the cheaper tiers' trade.
float sunVisibility(float ndl) {
#if SHADOW_TAPS == 0
    return 1.0;
#else
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.001 || p.x >= 0.999 || p.y <= 0.001 || p.y >= 0.999 || p.z >= 1.0) return 1.0;
    float bias = 0.0008 + 0.0025 * (1.0 - ndl);
#if SHADOW_TAPS >= 9
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel * 1.25, p.z - bias));
    return sum / 9.0;
#elif SHADOW_TAPS >= 4
    float sum = 0.0;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            sum += texture(uShadowMap, vec3(p.xy + (vec2(float(x), float(y)) - 0.5) * uShadowTexel * 1.5, p.z - bias));
    return sum / 4.0;
#else
    return texture(uShadowMap, vec3(p.xy, p.z - bias));
#endif
#endif
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 base = vColor.rgb;
    float metallic = vParams.x;
    float smoothness = vParams.y;
    vec3 toEye = uCameraPosition - vWorld;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 0.0001);
    vec3 l = -uLightDirection;
    float ndl = max(dot(n, l), 0.0);
    float sun = ndl > 0.0 ? mix(1.0, sunVisibility(ndl), uShadowStrength) : 0.0;
    float facing = 1.0 - max(dot(n, v), 0.0);
    float fresnel = (facing * facing) * (facing * facing) * facing;
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    vec3 color = base * (1.0 - metallic * 0.8) * (ambient + uLightColor * (ndl * sun));
#if SPECULAR
    vec3 h = normalize(l + v);
    float power = vParams.w;
    float spec = pow(max(dot(n, h), 0.0), power) * (power + 8.0) / 64.0 * smoothness;
    vec3 f0 = mix(vec3(0.04), base, metallic);
    vec3 f = f0 + (vec3(1.0) - f0) * fresnel * smoothness;
    color += f * uLightColor * (spec * ndl * sun);
    color += f * uSkyColor * (0.35 * smoothness);
#endif
    float pulse = vParams.z;
    color += vEmission * pulse;
    float alpha = vColor.a * pulse;
    if (uTranslucent > 0.5) alpha = mix(alpha, 1.0, fresnel * smoothness * 0.6);
    float fog = 1.0 - exp(-(dist * uFogDensity) * (dist * uFogDensity));
    color = mix(color, uFogColor, fog);
    fragColor = vec4(toSrgb(color), alpha);
}
)";

// The position and model columns keep the locations they have in kLitVertex, so one attribute
// layout can feed both programs. The two must also place vertices alike, or shadows would part
// from their objects.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

// The colour is a constant; depth comes from gl_Position without any code here.
const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Positions arrive in world space already, so there is no model matrix. Locations 1 and 2 hold
// other attributes than in kLitVertex, which calls for a separate vertex layout.
const char* const kFxVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;  // linear
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = vec4(toLinear(aColor.rgb), aColor.a);
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// With uLit set, the colour is scaled by the sky and a quarter of the sunlight, with no normal
// involved. The fog formula is the one in kLitFragment and should change along with it, or effects
// would fade differently from the objects around them. Fog alters the colour only, not alpha.
const char* const kFxFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uRound;
uniform float uLit;
out vec4 fragColor;
void main() {
    float a = vColor.a;
    if (uRound > 0.5) a *= smoothstep(1.0, 0.2, length(vUv));
    vec3 color = vColor.rgb;
    if (uLit > 0.5) color *= (uSkyColor + uLightColor * 0.25) * 0.8;
    float d = length(vWorld - uCameraPosition) * uFogDensity;
    color = mix(color, uFogColor, 1.0 - exp(-d * d));
    fragColor = vec4(toSrgb(color), a);
}
)";

// A full-screen triangle behind everything: the sky deepens from the horizon (the fog colour)
// up to the zenith.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vDirection = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The interpolated direction is not of unit length, so it is normalised per pixel. Clamping gives
// everything below the horizon the horizon colour, and the exponent 0.6 brings the zenith in
// early: a height of 0.5 already mixes in about 66% of it.
const char* const kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
    float up = clamp(normalize(vDirection).y, 0.0, 1.0);
    fragColor = vec4(toSrgb(mix(uHorizon, uZenith, pow(up, 0.6))), 1.0);
}
)";

// The pass making the picture the window shows, drawn as quads that together cover the window:
// the 3D view (filtered up from the bottom-left corner of its target that a reduced scale fills;
// texel for texel at full scale) with the UI layer (premultiplied) over it; without the layer
// (UI_LAYER 0) the view alone, where no UI is or for a UI drawn straight over it. Kept to plain
// lookups: a software renderer pays for every instruction at every pixel of the window.
const char* const kComposeVertex = R"(
layout(location = 0) in vec2 aCorner;  // window coordinates, 0 to 1
uniform vec2 uSceneScale;
out vec2 vUv;
out vec2 vSceneUv;
void main() {
    vUv = aCorner;
    vSceneUv = aCorner * uSceneScale;
    gl_Position = vec4(aCorner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The UI colour is added unscaled because it already carries its alpha. For example, UI 0.3 with
// alpha 0.6 over scene 0.5 gives 0.3 + 0.5 * 0.4 = 0.5. Both inputs are blended as stored, with no
// colour conversion.
const char* const kComposeFragment = R"(
in vec2 vUv;
in vec2 vSceneUv;
uniform sampler2D uScene;
uniform sampler2D uUi;
out vec4 fragColor;
#ifndef UI_LAYER
#define UI_LAYER 1
#endif
void main() {
#if UI_LAYER
    vec4 ui = texture(uUi, vUv);
    fragColor = ui + texture(uScene, vSceneUv) * (1.0 - ui.a);
#else
    fragColor = texture(uScene, vSceneUv);
#endif
}
)";

// Maps 0 to uScreen onto -1 to 1 with y upwards: x = 480 on a screen 1920 wide gives -0.5. Colours
// pass through without toLinear. The mode is interpolated, so a triangle's three corners must
// share one value.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mode 0 draws a tinted sprite; from 0.5 up, the red channel of uFont is a distance field with the
// glyph's edge at 0.5. The ramp follows the field's change per pixel, so edges stay about a pixel
// soft at different sizes: a change of 0.1 gives w = 0.075, a ramp from 0.425 to 0.575. The lower
// clamp keeps the smoothstep edges apart where the field is flat. Coverage scales all four
// channels, which suits premultiplied vertex colours.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uSprites;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
    if (vMode < 0.5) {
        fragColor = texture(uSprites, vUv) * vColor;
    } else {
        float d = texture(uFont, vUv).r;
        float w = clamp(fwidth(d) * 0.75, 0.01, 0.25);
        fragColor = vColor * smoothstep(0.5 - w, 0.5 + w, d);
    }
}
)";

}  // namespace platform::shaders

namespace platform::shaders {

namespace {
// Returns a shader the caller must delete, or 0 after adding the compiler's log to `error`.
GLuint compileStage(GLenum type, const std::string& source, std::string& error) {
    const char* text = source.c_str();
    const GLuint s = glCreateShader(type);
    // GL copies the text during this call, so `source` need not outlive it; a null length array
    // means the string is null-terminated.
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        // Appended, not assigned, so a failure in the other stage keeps its message too.
        error += log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

// The shader compares the taps with >=, so 5 would filter like 4. The line break between the two
// directives is required, as a directive runs to the end of its line.
std::string litDefines(int shadowTaps, bool specular) {
    return "#define SHADOW_TAPS " + std::to_string(shadowTaps) + "\n#define SPECULAR " + (specular ? "1" : "0") + "\n";
}

unsigned buildProgram(const char* vertexBody, const char* fragmentBody, Dialect dialect, std::string& error,
                      const std::string& defines) {
    // Both stages are compiled before either result is tested, so one call reports the errors of
    // both. They share the same defines.
    const GLuint v = compileStage(GL_VERTEX_SHADER, compose(vertexBody, dialect, defines), error);
    const GLuint f = compileStage(GL_FRAGMENT_SHADER, compose(fragmentBody, dialect, defines), error);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    const GLuint prog = glCreateProgram();
    glAttachShader(prog, v);
    glAttachShader(prog, f);
    glLinkProgram(prog);
    // A shader still attached is only marked for deletion and goes with the program, so from here
    // on the program name is all there is to release, on failure as well.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint linked = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[2048];
        glGetProgramInfoLog(prog, sizeof log, nullptr, log);
        error += log;
        glDeleteProgram(prog);
        return 0;
    }
    return prog;
}

// A build check that keeps nothing: each program that links is deleted at once. Needs a current GL
// context, as buildProgram does.
std::string buildAll(Dialect dialect) {
    const struct {
        const char* name;
        const char* vertex;
        const char* fragment;
    } programs[] = {{"lit", kLitVertex, kLitFragment},
                    {"shadow", kShadowVertex, kShadowFragment},
                    {"fx", kFxVertex, kFxFragment},
                    {"sky", kSkyVertex, kSkyFragment},
                    {"compose", kComposeVertex, kComposeFragment},
                    {"ui", kUiVertex, kUiFragment}};
    std::string errors;
    for (const auto& p : programs) {
        std::string error;
        if (const GLuint prog = buildProgram(p.vertex, p.fragment, dialect, error))
            glDeleteProgram(prog);
        else
            errors += std::string(p.name) + ": " + error + "\n";
    }
    // Eight lit variants, four tap counts with and without specular. The table's plain "lit" entry
    // covers the defaults in the shader body.
    for (int taps : {0, 1, 4, 9})
        for (bool specular : {false, true}) {
            std::string error;
            const std::string defines = litDefines(taps, specular);
            if (const GLuint prog = buildProgram(kLitVertex, kLitFragment, dialect, error, defines))
                glDeleteProgram(prog);
            else
                errors += "lit variant " + defines + ": " + error + "\n";
        }
    return errors;
}

}  // namespace platform::shaders
