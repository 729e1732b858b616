// The total as stored, like the environment select shows it.
#include "menus/ScoreLabel.h"

#include "save/Store.h"

void ScoreLabel::onStart() {
    if (label) label->text = std::to_string(save::readInt(key)) + suffix;
}
