// The hand-off writes.
#include "save/ResultHandOff.h"

#include "save/PrefKeys.h"
#include "save/Store.h"

namespace save {

// Stores a valid star count for the level's button, then marks the level with 2 in every case.
int handOverResult(int level, int stars) {
    const int given = isStarCount(stars) ? stars : 0;
    if (given != 0) writeInt(buttonStarKey(level), given);
    writeInt(levelStarKey(level), 2);
    return given;
}

}  // namespace save
