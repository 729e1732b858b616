// Shows a stored star total on a label when its screen opens ("7/60"), for the level lists'
// headers. Reads once; writes nothing.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class ScoreLabel : public platform::Component {
public:
    platform::Ref<platform::Text> label;
    std::string key;     // the stored total, e.g. "scoreBasic"
    std::string suffix;  // e.g. "/60"

    void onStart() override;
};
