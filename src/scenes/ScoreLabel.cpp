// The total as stored, like the environment select shows it.
#include "scenes/ScoreLabel.h"

#include "progress/Store.h"

void ScoreLabel::onStart() {
    if (label) label->text = std::to_string(progress::readInt(key)) + suffix;
}
