// The seam between the window and the input system: the window backend pumps SDL's queue once a
// frame and hands every event, in order, to the engine system that implements this interface
// (found with engine.system<SdlEventSink>()). The backend itself still quits on SDL_QUIT and
// keeps F3, F11 and F12 for the debug overlay, fullscreen and screenshots.
#pragma once

#include "platform/core/Engine.h"

union SDL_Event;  // the window library's; only the backend and the input system open it

namespace platform {

class SdlEventSink {
public:
    using FoundAs = SystemInterfaces<SdlEventSink>;
    virtual ~SdlEventSink() = default;
    // Called from the backend before the frame's processInput; the event is only valid during
    // the call. Window sizes in mouse and touch events are the window's pixels.
    virtual void handle(const SDL_Event& event) = 0;
};

}  // namespace platform
