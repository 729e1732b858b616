// The environment select: the star total of each environment ("N/60", "N/30", read once when
// created) and the way to the two level selects or back to the main menu.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class ButtonControllerEnv : public platform::Component {
public:
    platform::Ref<platform::Text> textBasic;
    platform::Ref<platform::Text> textLondon;
    int scoreBasic = 0;
    int scoreLondon = 0;

    void onCreate() override;
    void onStart() override;

    void GoBack();
    void EnterBasic();
    void EnterLondon();
};
