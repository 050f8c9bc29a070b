// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/AtomicFile.h"
#include "toolkit/ToolWindowPlacement.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace keldra {

// Where the player put a tool window: its frame, from the corner of the frame of the window it stood
// beside. Kept beside the window rather than on the desktop, it goes with the Log or the Roster when
// they follow another window, and when the window moves.
struct RememberedFrame {
    int dx = 0;
    int dy = 0;
    int width = 0;
    int height = 0;
    bool operator==(const RememberedFrame&) const = default;
};

// The tool windows the player has moved or resized, in this run or an earlier one.
struct RememberedPlaces {
    std::optional<RememberedFrame> log;
    std::optional<RememberedFrame> roster;
    bool operator==(const RememberedPlaces&) const = default;
};

// The frame as the player left it beside `window`.
RememberedFrame rememberFrame(const Rect& frame, const Rect& window);

// The remembered frame beside `window` now, grown to `smallest` where it is smaller (the Log's columns
// may have widened since), if it is whole on one of the screens and clear of the window and of every
// frame taken. Otherwise none, and the placer decides as if nothing were remembered.
std::optional<Rect> rememberedPlace(const RememberedFrame&, const PlacementScene&, Size smallest);

// The file, one line a window: "keldra tool windows 1", then "log 720 0 712 520" (dx, dy, width,
// height) and "roster …" for those remembered.
std::string formatRememberedPlaces(const RememberedPlaces&);

// A file read, or why it was refused: "line 3: the log is given twice".
struct ParsedPlaces {
    std::optional<RememberedPlaces> places;
    std::string reason;
};
ParsedPlaces parseRememberedPlaces(std::string_view bytes);

// Larger than any file this program writes by far, small enough to read at every start.
inline constexpr std::size_t maxWindowStateBytes = 1024;

inline constexpr std::string_view windowStateFileName = "windows.txt";

// What the start-up read of the state folder's file gives: the places, none if there is no file, and
// for a file that can't be read, the one line for standard error. Such a file is set aside under a
// name of its own beside it, never deleted; `writable` is false if even that failed, so that no write
// of this run replaces it.
struct WindowStateRead {
    RememberedPlaces places;
    std::string warning;
    bool writable = true;
};
WindowStateRead readWindowState(const std::filesystem::path& stateFolder);

// Replaces the file atomically, making the state folder where there is none.
std::optional<AtomicWriteFailure> writeWindowState(
    const std::filesystem::path& stateFolder, const RememberedPlaces&);

} // namespace keldra
