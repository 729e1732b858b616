// Portraits are hidden when created and one is shown at start.
#include "characters/CharIntroController.h"

#include "characters/Instructors.h"
#include "platform/core/Entity.h"
#include "platform/core/Scenes.h"
#include "save/ObjectNames.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "shared/SceneFlow.h"

// Returns a reference, so the fallback for values outside 1..4 is a static empty Ref that outlives
// the call; callers test the result before using it.
const platform::Ref<platform::Entity>& CharIntroController::portrait(int value) const {
    static const platform::Ref<platform::Entity> none;
    switch (value) {
        case 1:
            return imgMartha;
        case 2:
            return imgFridge;
        case 3:
            return imgAnna;
        case 4:
            return imgChris;
        default:
            return none;
    }
}

// Hides the portraits first, so that onStart only has to switch on the one matching the value read
// here.
void CharIntroController::onCreate() {
    selectedChar = save::readInt(save::kCharSelected);
    for (int v = 1; v <= characters::kInstructorCount; ++v)
        if (const auto& p = portrait(v)) p->setActive(false);
}

void CharIntroController::onStart() {
    // With no valid choice the text box is left alone too, so it keeps the wording the scene
    // builder gave it.
    if (!characters::isInstructor(selectedChar)) return;
    if (const auto& p = portrait(selectedChar)) p->setActive(true);
    if (textBox) textBox->text = characters::introText(selectedChar);
}

void CharIntroController::Continue() { shared::leaveTo(names::kSplashScene); }
