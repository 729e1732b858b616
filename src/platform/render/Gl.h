// The OpenGL functions: the desktop's through libepoxy (OpenGL 3.3 core), the browser's from
// WebGL2 through the OpenGL ES 3.0 headers. The renderer uses only what both have.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace platform {

#ifdef __EMSCRIPTEN__
inline constexpr bool kGlEs = true;
#else
inline constexpr bool kGlEs = false;
#endif

}  // namespace platform
