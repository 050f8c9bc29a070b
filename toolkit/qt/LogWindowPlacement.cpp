// SPDX-License-Identifier: MIT
#include "toolkit/qt/LogWindowPlacement.h"

#include "toolkit/qt/OddsPanelPlacement.h"

#include <algorithm>
#include <array>
#include <vector>

namespace keldra {

namespace {

// As between the windows and the odds panel.
constexpr int gap = 8;
// Narrower or lower than this, the table's columns no longer read.
constexpr Size smallest { 300, 260 };

enum class Side { Right, Left, Below, Above };

// Order of preference. Both searches below try the sides in this order, so an earlier side wins
// whenever several would do.
constexpr std::array sides { Side::Right, Side::Left, Side::Below, Side::Above };

// The comparisons are strict, so frames that merely share an edge don't overlap: one spanning x 0
// to 100 and one starting at x 100 are clear of each other.
bool overlaps(const Rect& a, const Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The upper bound is applied first and the lower one last, so low wins when the length exceeds the
// range. Between 0 and 1000, start 900 with length 300 gives 700, while length 1200 gives 0.
int keptInside(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high - length));
}

// The room on one side of the window: the whole height (or width) of the screen beside it.
Rect room(Side side, const Rect& window, const Rect& screen)
{
    const int screenRight = screen.x + screen.width;
    const int screenBottom = screen.y + screen.height;
    switch (side) {
    case Side::Right: {
        const int x = window.x + window.width + gap;
        // The width turns negative when the window reaches past the screen's right edge; callers
        // must compare the room with the size they need before placing anything in it.
        return { x, screen.y, screenRight - x, screen.height };
    }
    case Side::Left:
        return { screen.x, screen.y, window.x - gap - screen.x, screen.height };
    case Side::Below: {
        const int y = window.y + window.height + gap;
        return { screen.x, y, screen.width, screenBottom - y };
    }
    case Side::Above:
        return { screen.x, screen.y, screen.width, window.y - gap - screen.y };
    }
    return {};
}

// The Log in that room at `size`, against the window and as level with it as the room allows.
Rect placed(Side side, const Rect& window, const Rect& area, Size size)
{
    switch (side) {
    case Side::Right:
        return { area.x, keptInside(window.y, size.height, area.y, area.y + area.height), size.width,
            size.height };
    case Side::Left:
        // The room ends one gap before the window, so the frame is aligned to its right edge: with
        // the window at x 700 and the screen at 0, a width of 400 gives x 292, ending at 692.
        return { area.x + area.width - size.width,
            keptInside(window.y, size.height, area.y, area.y + area.height), size.width, size.height };
    case Side::Below:
        return { keptInside(window.x, size.width, area.x, area.x + area.width), area.y, size.width,
            size.height };
    case Side::Above:
        return { keptInside(window.x, size.width, area.x, area.x + area.width),
            area.y + area.height - size.height, size.width, size.height };
    }
    return {};
}

} // namespace

Rect logWindowFrame(Rect windowFrame, Size logFrame, Rect screen, std::optional<Rect> oddsPanelFrame)
{
    if (oddsPanelFrame)
        return toolWindowFrame(windowFrame, logFrame, screen, std::span(&*oddsPanelFrame, 1));
    return toolWindowFrame(windowFrame, logFrame, screen, {});
}

Rect toolWindowFrame(Rect windowFrame, Size logFrame, Rect screen, std::span<const Rect> taken)
{
    // With nothing taken this is true for every frame.
    const auto free = [&](const Rect& frame) {
        return std::ranges::none_of(taken, [&frame](const Rect& other) { return overlaps(frame, other); });
    };
    for (const Side side : sides) {
        const Rect area = room(side, windowFrame, screen);
        // The first pass accepts only the full size, and tries a single position on each side.
        if (area.width < logFrame.width || area.height < logFrame.height)
            continue;
        const Rect frame = placed(side, windowFrame, area, logFrame);
        if (free(frame))
            return frame;
    }
    // Made to fit: the side with the most room for a Log of at least the smallest readable size.
    std::optional<Rect> best;
    for (const Side side : sides) {
        const Rect area = room(side, windowFrame, screen);
        const Size size { std::min(logFrame.width, area.width), std::min(logFrame.height, area.height) };
        // A frame requested below the smallest size fails here on every side, so only the first
        // pass can put it beside the window.
        if (size.width < smallest.width || size.height < smallest.height)
            continue;
        const Rect frame = placed(side, windowFrame, area, size);
        // What counts is the area of the resulting frame, not of the room: 350 by 400 beats 500 by
        // 270. On a tie the earlier side stays.
        if (free(frame) && (!best || frame.width * frame.height > best->width * best->height))
            best = frame;
    }
    if (best)
        return *best;
    // Last resort at full size, ignoring the taken frames: it starts right of the window and is
    // pulled back onto the screen, so it may cover part of the window.
    return { keptInside(
                 windowFrame.x + windowFrame.width + gap, logFrame.width, screen.x, screen.x + screen.width),
        keptInside(windowFrame.y, logFrame.height, screen.y, screen.y + screen.height), logFrame.width,
        logFrame.height };
}

Point dialogPosition(Rect windowFrame, Size frame, Rect screen, std::span<const Rect> taken)
{
    const auto free = [&](const Rect& placed) {
        return std::ranges::none_of(taken, [&placed](const Rect& other) { return overlaps(placed, other); });
    };
    for (const Side side : sides) {
        const Rect area = room(side, windowFrame, screen);
        if (area.width < frame.width || area.height < frame.height)
            continue;
        // The position level with the window must stay first: it is preferred, and the later
        // candidates take their fixed coordinate from it.
        std::vector<Rect> candidates { placed(side, windowFrame, area, frame) };
        // Past each tool window on this side: below or above it beside the window, right or left of
        // it below or above the window.
        const bool upright = side == Side::Right || side == Side::Left;
        for (const Rect& other : taken) {
            if (upright) {
                // For a tool window at y 200 with height 300 and a dialog 150 high, this tries y
                // 508, then 42. Clamping can push either back over a frame, hence the check of
                // every candidate below.
                for (const int y : { other.y + other.height + gap, other.y - gap - frame.height })
                    candidates.push_back(
                        { candidates.front().x, keptInside(y, frame.height, area.y, area.y + area.height),
                            frame.width, frame.height });
            } else {
                for (const int x : { other.x + other.width + gap, other.x - gap - frame.width })
                    candidates.push_back({ keptInside(x, frame.width, area.x, area.x + area.width),
                        candidates.front().y, frame.width, frame.height });
            }
        }
        for (const Rect& candidate : candidates) {
            if (free(candidate))
                return { candidate.x, candidate.y };
        }
    }
    // This fallback isn't given the taken frames, so the dialog may cover a tool window here.
    return oddsPanelPosition(windowFrame, frame, screen);
}

} // namespace keldra
