// Button click: one short one-shot per click.
#include "shared/ButtonClickSound.h"

#include "platform/ui/Button.h"
#include "save/PrefKeys.h"
#include "save/Store.h"

// Plays a click for the event all buttons share, subscribed only while the component is enabled.
// The setting is read at each click, so a change takes effect at once.
void ButtonClickSound::onEnable() { platform::Button::OnClicked.subscribe(this, &ButtonClickSound::OnButtonClicked); }

void ButtonClickSound::onDisable() {
    platform::Button::OnClicked.unsubscribe(this, &ButtonClickSound::OnButtonClicked);
}

void ButtonClickSound::OnButtonClicked() {
    if (source && save::readInt(save::kMusic) == 0) source->play();
}
