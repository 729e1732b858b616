// The chosen instructor's introduction in "CharIntro": portrait and text by "charSelected";
// an unknown value shows no portrait. Continue returns to the main menu.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class CharIntroController : public platform::Component {
public:
    platform::Ref<platform::Entity> imgMartha, imgFridge, imgAnna, imgChris;
    platform::Ref<platform::Text> textBox;
    int selectedChar = 0;

    void onCreate() override;
    void onStart() override;

    void Continue();

private:
    const platform::Ref<platform::Entity>& portrait(int value) const;
};
