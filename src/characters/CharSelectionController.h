// The instructor choice on the very first main-menu visit: the menu's buttons stay hidden, the
// choice page shows after 5 s and "toggleButtons" is stored as 1 at once, before any choice.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"

class CharSelectionController : public platform::Component {
public:
    static constexpr double kPageDelaySeconds = 5.0;

    platform::Ref<platform::Entity> settingsButton, playButton, garageButton;
    platform::Ref<platform::Entity> quitButton;  // held back with the others; none where quitting makes no sense
    platform::Ref<platform::Button> btnMartha;
    platform::Sprite marthaOn, marthaOff;
    platform::Ref<platform::Button> btnFridge;
    platform::Sprite fridgeOn, fridgeOff;
    platform::Ref<platform::Button> btnAnna;
    platform::Sprite annaOn, annaOff;
    platform::Ref<platform::Button> btnChris;
    platform::Sprite chrisOn, chrisOff;
    platform::Ref<platform::Entity> charSelectionPage;
    int buttonControll = 0;

    void onCreate() override;
    void onStart() override;

    void SelectMartha() { choose(1); }
    void SelectFridge() { choose(2); }
    void SelectAnna() { choose(3); }
    void SelectChris() { choose(4); }

private:
    void choose(int instructor);
    platform::Routine showPage();
};
