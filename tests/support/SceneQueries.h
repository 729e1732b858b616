// Test helpers that look into the loaded scenes the way a player sees them: entities by name
// (active or not) and pressing the active button bound to an operation.
#pragma once

#include <string>

#include "platform/core/Entity.h"

namespace testing_support {

// The first entity with this name in the kept or active scene, active or not; null if none.
platform::Entity* entityNamed(const std::string& name);
// Whether the named entity exists and is active in the hierarchy.
bool shown(const std::string& name);
// Clicks the first active button bound to `operation`; false when there is none.
bool clickOperation(const std::string& operation);

}  // namespace testing_support
