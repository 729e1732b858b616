// GLSL sources of the renderer. Every body stays inside the GLSL ES 3.00 subset; only the
// version line (and ES precision lines) differ between desktop GL 3.3 core and GLES 3.
#pragma once

#include <string>

namespace platform::shaders {

enum class Dialect { Desktop330, Es300 };

// Prefixes a body with the dialect's version and precision lines, then `defines` (whole
// "#define NAME VALUE" lines picking a variant), and the colour-space helpers toLinear and
// toSrgb.
std::string compose(const char* body, Dialect dialect, const std::string& defines = {});

// Compiles and links one program in the current context: its GL name, or 0 with the
// compiler's or linker's message in `error`.
unsigned buildProgram(const char* vertexBody, const char* fragmentBody, Dialect dialect, std::string& error,
                      const std::string& defines = {});
// The lit program's variant lines: shadow filter taps (9, 4, 1; 0 for no shadows) and specular.
std::string litDefines(int shadowTaps, bool specular);
// Builds every program of the renderer; the messages, or empty when all of them build.
std::string buildAll(Dialect dialect);

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kFxVertex;
extern const char* const kFxFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kComposeVertex;
extern const char* const kComposeFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace platform::shaders
