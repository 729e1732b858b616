// Arrows move a step counter; Select ignores indices it cannot show.
#include "garage/PlayerSwitchController.h"

#include "platform/core/Entity.h"

// Takes the child models at start, hides them and shows the one at selectionIndex; afterwards
// Select hides the old model before showing the new. The arrows step count and pass it to Select,
// while selectionIndex records what is on display. startOn sets both, but Select leaves count
// alone, so a direct call to it does not move the arrows' position.
void PlayerSwitchController::onStart() {
    players.clear();
    for (platform::Entity* child : entity().children()) {
        players.emplace_back(child);
        child->setActive(false);
    }
    if (selectionIndex >= 0 && selectionIndex < int(players.size()) && players[std::size_t(selectionIndex)])
        players[std::size_t(selectionIndex)]->setActive(true);
}

void PlayerSwitchController::onFrame() {
    if (leftArrow) leftArrow->setActive(selectionIndex != 0);
    if (rightArrow) rightArrow->setActive(selectionIndex != kLastIndex);
}

void PlayerSwitchController::ArrowRight() {
    // From 3 the step gives 4, the last model; at 4 the test 4 <= 3 fails and nothing moves.
    if (count <= kLastIndex - 1) Select(++count);
}

void PlayerSwitchController::ArrowLeft() {
    if (count > 0) Select(--count);
}

void PlayerSwitchController::Select(int Index) {
    if (Index < 0 || Index == selectionIndex || Index >= int(players.size())) return;
    if (selectionIndex >= 0 && selectionIndex < int(players.size()) && players[std::size_t(selectionIndex)])
        players[std::size_t(selectionIndex)]->setActive(false);
    selectionIndex = Index;
    if (players[std::size_t(Index)]) players[std::size_t(Index)]->setActive(true);
}

// Before the start the index is stored unchecked; onStart tests its range and shows no model if it
// does not fit.
void PlayerSwitchController::startOn(int index) {
    count = index;
    if (players.empty())
        selectionIndex = index;  // shown when the carousel starts
    else
        Select(index);
}

platform::Entity* PlayerSwitchController::shownModel() const {
    if (selectionIndex < 0 || selectionIndex >= int(players.size())) return nullptr;
    return players[std::size_t(selectionIndex)].get();
}
