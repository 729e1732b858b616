// The countdown lives on the doomed entity itself, so nothing else has to remember it.
#include "vehicle/TimedDestroy.h"

#include "platform/core/Scenes.h"

void TimedDestroy::onStart() { startRoutine(countdown()); }

platform::Routine TimedDestroy::countdown() {
    co_await platform::waitSeconds(seconds);
    platform::destroy(entity());
}
