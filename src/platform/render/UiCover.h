// Where the UI has drawn, in whole tiles: the compose pass reads the UI layer only there and
// upscales the 3D view alone everywhere else, as a software renderer pays for every texture
// lookup at every pixel of the window. Pure (no GL), so it is tested on plain vertex lists.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiDrawList.h"

namespace platform {

class UiCover {
public:
    // Tiles a side, in window pixels: the software rasteriser's own bin size, so that a quad's
    // edge seldom splits one of its bins.
    static constexpr int kTile = 64;

    // Splits a `width` x `height` window into the tiles any triangle of `ui` touches and the
    // rest, each row's runs of like tiles as one quad. Together they cover every pixel once.
    void update(const std::vector<UiVertex>& ui, int width, int height);
    // The whole window without UI (the UI is drawn over the picture some other way).
    void none(int width, int height) { update({}, width, height); }

    // Triangles (three corners each) in window coordinates from 0 to 1, origin bottom-left.
    const std::vector<Vec2>& withUi() const { return withUi_; }
    const std::vector<Vec2>& withoutUi() const { return withoutUi_; }

private:
    std::vector<unsigned char> touched_;  // per tile, rows bottom up
    std::vector<Vec2> withUi_, withoutUi_;
};

}  // namespace platform
