/*
 * Marks the tiles that UI triangles may reach, then turns the grid into two lists of quads, one
 * with UI and one without. Triangles count by their bounding box, so a slanted one may mark tiles
 * it misses, which costs lookups but loses no UI. Each update replaces both lists.
 */
#include "platform/render/UiCover.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

void addQuad(std::vector<Vec2>& to, Vec2 lo, Vec2 hi) {
    to.insert(to.end(), {lo, {hi.x, lo.y}, {lo.x, hi.y}, {lo.x, hi.y}, {hi.x, lo.y}, hi});
}

}  // namespace

void UiCover::update(const std::vector<UiVertex>& ui, int width, int height) {
    withUi_.clear();
    withoutUi_.clear();
    if (width <= 0 || height <= 0) return;
    // Rounded up, so a partial tile at the edge counts: a width of 100 gives two columns.
    const int columns = (width + kTile - 1) / kTile, rows = (height + kTile - 1) / kTile;
    touched_.assign(std::size_t(columns) * std::size_t(rows), 0);
    // Stops before an incomplete last triangle.
    for (std::size_t i = 0; i + 2 < ui.size(); i += 3) {
        const Vec2 lo = glm::min(glm::min(ui[i].position, ui[i + 1].position), ui[i + 2].position);
        const Vec2 hi = glm::max(glm::max(ui[i].position, ui[i + 1].position), ui[i + 2].position);
        if (hi.x < 0.f || hi.y < 0.f || lo.x > float(width) || lo.y > float(height)) continue;
        // The whole pixels the triangle may reach, and one more against rounding.
        const int x0 = std::clamp(int(std::floor(lo.x)) - 1, 0, width - 1) / kTile;
        const int x1 = std::clamp(int(std::ceil(hi.x)) + 1, 0, width - 1) / kTile;
        const int y0 = std::clamp(int(std::floor(lo.y)) - 1, 0, height - 1) / kTile;
        const int y1 = std::clamp(int(std::ceil(hi.y)) + 1, 0, height - 1) / kTile;
        for (int y = y0; y <= y1; ++y) std::fill_n(touched_.begin() + std::ptrdiff_t(y * columns + x0), x1 - x0 + 1, 1);
    }
    const Vec2 size{float(width), float(height)};
    for (int y = 0; y < rows; ++y) {
        const float yLo = float(y * kTile), yHi = float(std::min((y + 1) * kTile, height));
        for (int x = 0; x < columns;) {
            const unsigned char kind = touched_[std::size_t(y * columns + x)];
            // Extends the run while the tiles are of the same kind.
            int end = x + 1;
            while (end < columns && touched_[std::size_t(y * columns + end)] == kind) ++end;
            // The last tile is cut at the window's edge, so the quads end exactly at 1.
            const Vec2 lo(float(x * kTile), yLo), hi(float(std::min(end * kTile, width)), yHi);
            addQuad(kind ? withUi_ : withoutUi_, lo / size, hi / size);
            x = end;
        }
    }
}

}  // namespace platform
