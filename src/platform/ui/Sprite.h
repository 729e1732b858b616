// A sprite is named; the renderer makes the picture for each name at start-up (signed-distance
// shapes). An empty name draws a plain rectangle.
#pragma once

#include <string>

namespace platform {

struct Sprite {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const Sprite&) const = default;
};

}  // namespace platform
