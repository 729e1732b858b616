// The seam through which the window backend hands every SDL event it polls to the input system.
// The backend finds the sink with engine.system<SdlEventSink>(); it must not interpret events
// itself beyond its own window duties (quit, resize, fullscreen, screenshot keys).
#pragma once

#include <SDL2/SDL_events.h>

namespace platform {

class SdlEventSink {
public:
    virtual ~SdlEventSink() = default;
    virtual void handle(const SDL_Event& e) = 0;
};

}  // namespace platform
