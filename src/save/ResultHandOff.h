// Handing a cleared level's result to its level button. A clearing leaves "levelNNStar" = 1 with
// its star count in "Star", the one slot all levels share, so the result must reach its button
// before another level is cleared: the level select does it when it opens, and NEXT when the
// player goes on from the card without passing through the select.
#pragma once

namespace save {

inline bool isStarCount(int stars) { return stars >= 1 && stars <= 3; }

// When `level`'s result is waiting: writes `stars` (if a star count) to its button stars and
// marks the result handed over. Returns the stars the button got, 0 for none.
int handOverResult(int level, int stars);

}  // namespace save
