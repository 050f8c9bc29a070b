// SPDX-License-Identifier: MIT
#include "toolkit/ToolWindowMemory.h"

#include "toolkit/EscapedText.h"
#include "toolkit/RegularFile.h"
#include "toolkit/Utf8Path.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>
#include <vector>

namespace keldra {

namespace {

// Keeps the places of tool windows as offsets from the window they stand beside, and carries them
// to and from a small text file. rememberFrame takes the offsets and rememberedPlace applies them
// again, refusing a frame that no longer fits. Formatting and parsing share one table of names, so
// they agree on what a line can hold. readWindowState parses the file and moves one it can't use
// out of the way; a caller must heed its `writable` before calling writeWindowState, which doesn't
// check it.
constexpr std::string_view header = "keldra tool windows 1";

// Far past any desktop of today, small enough that no sum of two overflows.
constexpr int maxOffset = 100000;
constexpr int maxLength = 100000;

// Enough names to set aside a bad file each start for months; past them the file stays where it is.
constexpr int maxSetAsideNames = 100;

// Ties a window's name in the file to the member that holds its frame. A row added to the table
// below is both written and parsed with no other change to those functions.
struct Entry {
    std::string_view name;
    std::optional<RememberedFrame> RememberedPlaces::*field;
};
constexpr std::array entries { Entry { "log", &RememberedPlaces::log },
    Entry { "roster", &RememberedPlaces::roster } };

int rightOf(const Rect& rect) { return rect.x + rect.width; }
int bottomOf(const Rect& rect) { return rect.y + rect.height; }

// The comparisons are strict, so frames that only share an edge don't overlap: one from x 0 to 100
// is clear of one starting at x 100.
bool overlaps(const Rect& a, const Rect& b)
{
    return a.x < rightOf(b) && b.x < rightOf(a) && a.y < bottomOf(b) && b.y < bottomOf(a);
}

bool contains(const Rect& outer, const Rect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && rightOf(inner) <= rightOf(outer)
        && bottomOf(inner) <= bottomOf(outer);
}

// Splits at each single space, so a doubled space gives an empty word: "log 720  0 712 520" makes
// six words and fails the count of five. The views point into the text of `line` and are valid
// only as long as it is.
std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> found;
    while (!line.empty()) {
        const std::size_t space = line.find(' ');
        found.push_back(line.substr(0, space));
        if (space == std::string_view::npos)
            break;
        line.remove_prefix(space + 1);
    }
    return found;
}

// A whole number in [low, high], written as this program writes it: digits, a minus sign before a
// negative one, nothing else (no "+", no spaces, no "1e3", no "nan").
std::optional<int> number(std::string_view text, int low, int high)
{
    // Seven characters hold the longest number in reach, "-100000".
    if (text.empty() || text.size() > 7)
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it can't use, so the end must be compared as
    // well: "12x" gives 12 but leaves the "x".
    if (error != std::errc {} || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::string lineReason(std::size_t line, const std::string& why)
{
    return "line " + std::to_string(line) + ": " + why;
}

} // namespace

RememberedFrame rememberFrame(const Rect& frame, const Rect& window)
{
    // A frame at x 1000 beside a window at x 280 is kept as dx 720; with the window moved to x
    // 300, rememberedPlace puts it at 1020.
    return { frame.x - window.x, frame.y - window.y, frame.width, frame.height };
}

std::optional<Rect> rememberedPlace(
    const RememberedFrame& remembered, const PlacementScene& scene, Size smallest)
{
    // Grown before the tests below, so it is the enlarged frame that must fit. The corner stays
    // and the growth goes right and down.
    const Rect frame { scene.window.x + remembered.dx, scene.window.y + remembered.dy,
        std::max(remembered.width, smallest.width), std::max(remembered.height, smallest.height) };
    // One screen must hold all of it: a frame across two adjoining screens is refused.
    const bool onAScreen = std::ranges::any_of(
        scene.screens, [&frame](const Rect& screen) { return contains(screen, frame); });
    if (!onAScreen || overlaps(frame, scene.window)
        || std::ranges::any_of(scene.taken, [&frame](const Rect& other) { return overlaps(frame, other); }))
        return std::nullopt;
    return frame;
}

std::string formatRememberedPlaces(const RememberedPlaces& places)
{
    std::string text = std::string(header) + "\n";
    for (const Entry& entry : entries) {
        if (const std::optional<RememberedFrame>& frame = places.*entry.field) {
            text += std::string(entry.name) + " " + std::to_string(frame->dx) + " "
                + std::to_string(frame->dy) + " " + std::to_string(frame->width) + " "
                + std::to_string(frame->height) + "\n";
        }
    }
    return text;
}

ParsedPlaces parseRememberedPlaces(std::string_view bytes)
{
    if (bytes.size() > maxWindowStateBytes)
        return { std::nullopt, "larger than " + std::to_string(maxWindowStateBytes) + " bytes" };
    // The loop relies on this: with a line break at the very end, each find succeeds, so `end + 1`
    // never goes past what is left. An empty file is refused here too.
    if (bytes.empty() || bytes.back() != '\n')
        return { std::nullopt, "it does not end with a line break" };
    RememberedPlaces places;
    std::size_t lineNumber = 0;
    for (std::string_view rest = bytes; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        ++lineNumber;
        if (lineNumber == 1) {
            if (line != header)
                return { std::nullopt, lineReason(1, "not a file of Keldra's tool windows") };
            continue;
        }
        const std::vector<std::string_view> fields = words(line);
        // words gives nothing for an empty line, and front() below needs at least one word.
        if (fields.empty())
            return { std::nullopt, lineReason(lineNumber, "an empty line") };
        const auto entry = std::ranges::find(entries, fields.front(), &Entry::name);
        if (entry == entries.end())
            return { std::nullopt, lineReason(lineNumber, "no tool window is called that") };
        std::optional<RememberedFrame>& frame = places.*entry->field;
        // The places start out empty, so a frame already here was set by an earlier line.
        if (frame)
            return { std::nullopt,
                lineReason(lineNumber, "the " + std::string(entry->name) + " is given twice") };
        if (fields.size() != 5)
            return { std::nullopt, lineReason(lineNumber, "a window takes four whole numbers") };
        const std::optional<int> dx = number(fields[1], -maxOffset, maxOffset);
        const std::optional<int> dy = number(fields[2], -maxOffset, maxOffset);
        const std::optional<int> width = number(fields[3], 1, maxLength);
        const std::optional<int> height = number(fields[4], 1, maxLength);
        if (!dx || !dy || !width || !height)
            return { std::nullopt,
                lineReason(lineNumber, "a place or size that is not a whole number of pixels within reach") };
        // Stored only once all four numbers have passed. A refusal on a later line still discards
        // the whole file, since `places` is returned only at the end.
        frame = RememberedFrame { *dx, *dy, *width, *height };
    }
    return { places, {} };
}

WindowStateRead readWindowState(const std::filesystem::path& stateFolder)
{
    const std::filesystem::path file = stateFolder / windowStateFileName;
    std::error_code error;
    // Looks at the entry itself without following a link, so a link to nowhere counts as present
    // and goes on to the read. Only a missing entry is the ordinary first start, without a
    // warning.
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return {};
    const FileRead read = readRegularFile(file, maxWindowStateBytes);
    std::string reason = read.reason;
    if (!read.refusal) {
        ParsedPlaces parsed = parseRememberedPlaces(
            std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
        if (parsed.places)
            return { *parsed.places, {}, true };
        reason = parsed.reason;
    }
    // Set aside rather than deleted: the player, or whoever looks into why, finds it as it was.
    for (int attempt = 1; attempt <= maxSetAsideNames; ++attempt) {
        std::filesystem::path aside = file;
        aside += attempt == 1 ? std::string(".unreadable") : ".unreadable-" + std::to_string(attempt);
        // A rename can replace a file already there, so a name in use is passed over to keep what
        // was set aside earlier: ".unreadable" first, then ".unreadable-2" and on.
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, error)))
            continue;
        std::filesystem::rename(file, aside, error);
        if (error)
            break;
        // The file's own name is free again, so this run may write a new one.
        return { {},
            "keldra: the tool windows' places in " + escapedText(utf8Text(file)) + " were set aside as "
                + escapedText(utf8Text(aside.filename())) + ", as they can't be read (" + reason + ")",
            true };
    }
    // Reached when a rename failed or each name tried was in use. The unread file is still in its
    // place, so `writable` is false to keep it from being replaced.
    return { {},
        "keldra: the tool windows' places in " + escapedText(utf8Text(file)) + " can't be read (" + reason
            + ") nor set aside, so they are not kept this time",
        false };
}

std::optional<AtomicWriteFailure> writeWindowState(
    const std::filesystem::path& stateFolder, const RememberedPlaces& places)
{
    return writeFileAtomically(stateFolder / windowStateFileName, formatRememberedPlaces(places),
        NewFileAccess::OwnerOnly, MissingFolder::Make);
}

} // namespace keldra
