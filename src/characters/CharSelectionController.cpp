// The page is offered once per installation: a player who leaves before choosing is not asked
// again.
#include "characters/CharSelectionController.h"

#include "platform/core/Entity.h"
#include "platform/core/Scenes.h"
#include "platform/ui/Image.h"
#include "save/ObjectNames.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "shared/SceneFlow.h"
#include "shared/Widgets.h"

using shared::setActive;
using shared::showSprite;

// Read before onStart stores 1 under the same key, so this field still tells whether an earlier
// visit took place.
void CharSelectionController::onCreate() { buttonControll = save::readInt(save::kToggleButtons); }

void CharSelectionController::onStart() {
    setActive(charSelectionPage, false);
    showSprite(btnMartha, marthaOff);
    showSprite(btnFridge, fridgeOff);
    showSprite(btnAnna, annaOff);
    showSprite(btnChris, chrisOff);
    const bool firstVisit = buttonControll == 0;
    setActive(settingsButton, !firstVisit);
    setActive(playButton, !firstVisit);
    setActive(garageButton, !firstVisit);
    setActive(quitButton, !firstVisit);
    // On later visits the page stays hidden, as set above, and the menu buttons are already
    // showing.
    if (!firstVisit) return;
    startRoutine(showPage());
    save::writeInt(save::kToggleButtons, 1);
}

// Runs as a coroutine, so onStart carries on and stores the flag while the delay is still pending.
platform::Routine CharSelectionController::showPage() {
    co_await platform::waitSeconds(kPageDelaySeconds);
    setActive(charSelectionPage, true);
}

// The choice is stored before the scene changes because CharIntroController reads it back in its
// onCreate. The numbers must match the order of kInstructorNames, where value 1 is index 0.
void CharSelectionController::choose(int instructor) {
    save::writeInt(save::kCharSelected, instructor);
    switch (instructor) {
        case 1:
            showSprite(btnMartha, marthaOn);
            break;
        case 2:
            showSprite(btnFridge, fridgeOn);
            break;
        case 3:
            showSprite(btnAnna, annaOn);
            break;
        case 4:
            showSprite(btnChris, chrisOn);
            break;
        default:
            break;
    }
    shared::leaveTo(names::kCharIntroScene);
}
