// SPDX-License-Identifier: MIT
#include "toolkit/ToolWindowPlacement.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

namespace keldra {

namespace {

// Between two frames, so that they read as two windows.
constexpr int gap = 8;

enum class Side { Right, Left, Below, Above };

constexpr std::array sides { Side::Right, Side::Left, Side::Below, Side::Above };

int rightOf(const Rect& rect) { return rect.x + rect.width; }
int bottomOf(const Rect& rect) { return rect.y + rect.height; }

bool overlaps(const Rect& a, const Rect& b)
{
    return a.x < rightOf(b) && b.x < rightOf(a) && a.y < bottomOf(b) && b.y < bottomOf(a);
}

// Wide enough for the area of two screens' worth of overlap.
std::int64_t overlapArea(const Rect& a, const Rect& b)
{
    const int width = std::min(rightOf(a), rightOf(b)) - std::max(a.x, b.x);
    const int height = std::min(bottomOf(a), bottomOf(b)) - std::max(a.y, b.y);
    return width > 0 && height > 0 ? std::int64_t { width } * height : 0;
}

std::int64_t areaOf(Size size) { return std::int64_t { size.width } * size.height; }

// As far inside [low, high - length] as it goes; a length longer than the room starts at low.
int keptInside(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high - length));
}

// The screen holding most of the window first (the nearest where none holds any of it), then the
// others, nearest first: a tool window stays on the window's screen while that has room.
std::vector<Rect> screensInOrder(std::span<const Rect> screens, const Rect& window)
{
    const auto distance = [&window](const Rect& screen) {
        const int dx = std::max({ screen.x - rightOf(window), window.x - rightOf(screen), 0 });
        const int dy = std::max({ screen.y - bottomOf(window), window.y - bottomOf(screen), 0 });
        return std::int64_t { dx } * dx + std::int64_t { dy } * dy;
    };
    std::vector<Rect> ordered;
    for (const Rect& screen : screens) {
        if (screen.width > 0 && screen.height > 0)
            ordered.push_back(screen);
    }
    std::ranges::stable_sort(ordered, [&](const Rect& a, const Rect& b) {
        return std::tuple(-overlapArea(a, window), distance(a))
            < std::tuple(-overlapArea(b, window), distance(b));
    });
    return ordered;
}

// The room on one side of the window within a screen: all of the screen past the window's edge.
std::optional<Rect> room(Side side, const Rect& window, const Rect& screen)
{
    Rect area = screen;
    switch (side) {
    case Side::Right:
        area.x = std::max(rightOf(window) + gap, screen.x);
        area.width = rightOf(screen) - area.x;
        break;
    case Side::Left:
        area.width = std::min(window.x - gap, rightOf(screen)) - screen.x;
        break;
    case Side::Below:
        area.y = std::max(bottomOf(window) + gap, screen.y);
        area.height = bottomOf(screen) - area.y;
        break;
    case Side::Above:
        area.height = std::min(window.y - gap, bottomOf(screen)) - screen.y;
        break;
    }
    if (area.width <= 0 || area.height <= 0)
        return std::nullopt;
    return area;
}

bool upright(Side side) { return side == Side::Right || side == Side::Left; }

// A frame of `size` in that room against the window, as level with it as the room allows.
Rect placed(Side side, const Rect& window, const Rect& area, Size size)
{
    const int levelX = keptInside(window.x, size.width, area.x, rightOf(area));
    const int levelY = keptInside(window.y, size.height, area.y, bottomOf(area));
    switch (side) {
    case Side::Right:
        return { area.x, levelY, size.width, size.height };
    case Side::Left:
        return { rightOf(area) - size.width, levelY, size.width, size.height };
    case Side::Below:
        return { levelX, area.y, size.width, size.height };
    case Side::Above:
        return { levelX, bottomOf(area) - size.height, size.width, size.height };
    }
    return {};
}

// The parts of a side's room: all of it, and for each frame taken, what lies past it along the
// window's edge (below and above it beside the window, right and left of it below or above).
std::vector<Rect> roomParts(Side side, const Rect& area, std::span<const Rect> taken)
{
    std::vector<Rect> parts { area };
    for (const Rect& other : taken) {
        if (!overlaps(other, area))
            continue;
        if (upright(side)) {
            const int below = bottomOf(other) + gap;
            parts.push_back({ area.x, below, area.width, bottomOf(area) - below });
            parts.push_back({ area.x, area.y, area.width, other.y - gap - area.y });
        } else {
            const int right = rightOf(other) + gap;
            parts.push_back({ right, area.y, rightOf(area) - right, area.height });
            parts.push_back({ area.x, area.y, other.x - gap - area.x, area.height });
        }
    }
    std::erase_if(parts, [](const Rect& part) { return part.width <= 0 || part.height <= 0; });
    return parts;
}

struct Placer {
    const PlacementScene& scene;
    std::vector<Rect> screens;

    bool clear(const Rect& frame) const
    {
        return !overlaps(frame, scene.window)
            && std::ranges::none_of(
                scene.taken, [&frame](const Rect& other) { return overlaps(frame, other); });
    }

    // Whole at `wanted` beside the window: on the first side with room, level with the window, else
    // just past a tool window there (below or right of it first).
    std::optional<Rect> whole(Size wanted) const
    {
        for (const Rect& screen : screens) {
            for (const Side side : sides) {
                const std::optional<Rect> area = room(side, scene.window, screen);
                if (!area)
                    continue;
                std::vector<Rect> candidates;
                for (const Rect& part : roomParts(side, *area, scene.taken)) {
                    if (part.width >= wanted.width && part.height >= wanted.height)
                        candidates.push_back(placed(side, scene.window, part, wanted));
                }
                for (const Rect& candidate : candidates) {
                    if (clear(candidate))
                        return candidate;
                }
            }
        }
        return std::nullopt;
    }

    // Made smaller to fit beside the window: the largest frame of at least `smallest`.
    std::optional<Rect> madeToFit(Size wanted, Size smallest) const
    {
        std::optional<Rect> best;
        for (const Rect& screen : screens) {
            for (const Side side : sides) {
                const std::optional<Rect> area = room(side, scene.window, screen);
                if (!area)
                    continue;
                for (const Rect& part : roomParts(side, *area, scene.taken)) {
                    const Size size { std::min(wanted.width, part.width),
                        std::min(wanted.height, part.height) };
                    if (size.width < smallest.width || size.height < smallest.height)
                        continue;
                    const Rect candidate = placed(side, scene.window, part, size);
                    if (clear(candidate) && (!best || areaOf(size) > areaOf({ best->width, best->height })))
                        best = candidate;
                }
            }
        }
        return best;
    }

    // No side has room: on the window's screen, over as little of the tool windows as it can, then
    // clear of the window's title bar (by which the player moves it), then over as little of the
    // window as it can; the nearer the window's top right the better.
    Rect leastCovering(Size smallest) const
    {
        const Rect& screen = screens.front();
        const Size size { std::min(smallest.width, screen.width), std::min(smallest.height, screen.height) };
        const Rect& window = scene.window;
        std::vector<int> xs { rightOf(window) + gap, window.x - gap - size.width, window.x,
            rightOf(window) - size.width, screen.x, rightOf(screen) - size.width };
        std::vector<int> ys { window.y, bottomOf(window) + gap, window.y - gap - size.height,
            bottomOf(window) - size.height, screen.y, bottomOf(screen) - size.height };
        for (const Rect& other : scene.taken) {
            xs.insert(xs.end(), { rightOf(other) + gap, other.x - gap - size.width, other.x });
            ys.insert(ys.end(), { bottomOf(other) + gap, other.y - gap - size.height, other.y });
        }
        std::optional<std::tuple<std::int64_t, bool, std::int64_t>> bestCost;
        Rect best;
        for (const int y : ys) {
            for (const int x : xs) {
                const Rect candidate { keptInside(x, size.width, screen.x, rightOf(screen)),
                    keptInside(y, size.height, screen.y, bottomOf(screen)), size.width, size.height };
                std::int64_t covered = 0;
                for (const Rect& other : scene.taken)
                    covered += overlapArea(candidate, other);
                const std::int64_t overWindow = overlapArea(candidate, window);
                const auto cost = std::tuple(covered, overWindow > 0 && candidate.y <= window.y, overWindow);
                if (!bestCost || cost < *bestCost) {
                    bestCost = cost;
                    best = candidate;
                }
            }
        }
        return best;
    }
};

} // namespace

Rect placeToolWindow(const PlacementScene& scene, Size wanted, Size smallest)
{
    smallest = { std::min(smallest.width, wanted.width), std::min(smallest.height, wanted.height) };
    Placer placer { scene, screensInOrder(scene.screens, scene.window) };
    // Without a screen (none is connected): right of the window, as if the desktop went on.
    if (placer.screens.empty())
        return { rightOf(scene.window) + gap, scene.window.y, wanted.width, wanted.height };
    if (const std::optional<Rect> frame = placer.whole(wanted))
        return *frame;
    if (const std::optional<Rect> frame = placer.madeToFit(wanted, smallest))
        return *frame;
    return placer.leastCovering(smallest);
}

} // namespace keldra
