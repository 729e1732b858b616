// The hand-off writes.
#include "progress/ResultHandOff.h"

#include "progress/PrefKeys.h"
#include "progress/Store.h"

namespace progress {

// Writes the button stars only for a valid count, but sets the level's star key to 2 regardless.
int handOverResult(int level, int stars) {
    const int given = isStarCount(stars) ? stars : 0;
    if (given != 0) writeInt(buttonStarKey(level), given);
    writeInt(levelStarKey(level), 2);
    return given;
}

}  // namespace progress
