// The running engine's random generator.
#include "platform/core/Random.h"

#include "platform/core/Engine.h"

namespace platform {

float Random::uniform() { return Engine::current().random().value(); }
float Random::uniformRange(float lo, float hi) { return Engine::current().random().range(lo, hi); }

}  // namespace platform
