// The offscreen driver needs no X server, so this works in CI as well as on a desktop.
#include "platform/render/OffscreenGl.h"

#include <SDL.h>

namespace platform {

// Sets up a hidden SDL window and GL context, and puts the earlier context back on destruction.
// The constructor notes what is current before creating anything, because creating a context makes
// it current. A failed step stores SDL's message and leaves ok() false, and the destructor
// releases just the parts that were made.
OffscreenGl::OffscreenGl(int width, int height, Api api) {
    previousWindow_ = SDL_GL_GetCurrentWindow();
    previousContext_ = SDL_GL_GetCurrentContext();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    initialised_ = true;
    const bool es = api == Api::Es30;
    // Attributes take effect when the window and context are created, so they must be set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_Window* w = SDL_CreateWindow("offscreen", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) {
        error_ = SDL_GetError();
        return;
    }
    window_ = w;
    context_ = SDL_GL_CreateContext(w);
    if (!context_) error_ = SDL_GetError();
}

OffscreenGl::~OffscreenGl() {
    // The context goes before its window, and the video subsystem last.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    if (previousContext_) SDL_GL_MakeCurrent(static_cast<SDL_Window*>(previousWindow_), previousContext_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace platform
