// Button click: one short one-shot per click.
#include "progress/ButtonClickSound.h"

#include "platform/ui/Button.h"
#include "progress/PrefKeys.h"
#include "progress/Store.h"

// Paired with onDisable, so the event holds this object only while it is enabled.
void ButtonClickSound::onEnable() { platform::Button::OnClicked.subscribe(this, &ButtonClickSound::OnButtonClicked); }

void ButtonClickSound::onDisable() {
    platform::Button::OnClicked.unsubscribe(this, &ButtonClickSound::OnButtonClicked);
}

// Reads the setting on each click, so a change counts from the next one.
void ButtonClickSound::OnButtonClicked() {
    if (source && progress::readInt(progress::kMusic) == 0) source->play();
}
