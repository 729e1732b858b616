// The settings' CONTROLS page, and the button on the settings page that opens it.
#pragma once

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/input/InputBindings.h"

class ButtonControllerControls;

namespace menus {

// One row per rebindable action of `bindings`, a DEFAULTS button and a back button.
platform::Entity& buildControlsPage(platform::Scene& scene, platform::Entity& root, platform::Entity& settingsPage,
                                    const platform::InputBindings& bindings, ButtonControllerControls& controls);

}  // namespace menus
