// Reload back-off arithmetic.
#include "ads/ReloadBackoff.h"

#include <algorithm>

void ReloadBackoff::schedule(double now) {
    if (dueAt_) return;
    dueAt_ = now + delay_;
    // Successive waits run 1, 2, 4, 8, 16, 32, then 60 because 64 is capped.
    delay_ = std::min(delay_ * 2.0, kMaxDelaySeconds);
}

bool ReloadBackoff::takeDue(double now) {
    if (!dueAt_ || now < *dueAt_) return false;
    // Left set, this would make schedule() ignore later requests.
    dueAt_.reset();
    return true;
}
