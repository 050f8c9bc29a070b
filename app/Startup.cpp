// SPDX-License-Identifier: MIT
#include "app/Startup.h"

#include "app/EventLoop.h"
#include "app/WindowPlacement.h"
#include "assets/AssetCatalogue.h"
#include "toolkit/EscapedText.h"
#include "toolkit/UiToolkit.h"
#include "windows/AirCombatWindow.h"
#include "windows/MiscCombatWindow.h"
#include "windows/SurfaceCombatWindow.h"

#include <cstdio>
#include <string>

namespace keldra {

namespace {

constexpr std::string_view audioErrorTitle = "Error";
constexpr std::string_view audioErrorText = "Can't open DirectX 7 or no sound card is available";

constexpr int startFailedStatus = 1;

// For scripts, launchers and the journal, which see neither the box nor the windows: what stopped
// the start. Through stdio, as the asset catalogue's lines are.
void reportStartFailure(const std::string& what)
{
    std::fprintf(stderr, "keldra: %s\n", escapedText(what).c_str());
}

// Opens a window hidden; says so when it can't be opened.
bool openWindow(UiToolkit& toolkit, WindowId id, Point position)
{
    if (toolkit.openWindow(id, position, clientSize, windowTitle, Visibility::Hidden))
        return true;
    reportStartFailure("can't open window " + std::to_string(toInt(id)));
    return false;
}

// Opens the windows, has their controls built and loads the assets at their fixed points.
bool openWindows(UiToolkit& toolkit, const AssetCatalogue& assets, Point position)
{
    // Window 1 is shown as soon as its controls are built, and painted before anything else is
    // done: it appears once, complete, rather than empty and then again control by control, and
    // the user sees it while the other windows are still being built.
    if (!openWindow(toolkit, WindowId::Surface, position))
        return false;
    buildSurfaceCombatWindow(toolkit, assets);
    toolkit.setWindowVisibility(WindowId::Surface, Visibility::Shown);
    toolkit.paintShownWindows();
    assets.loadDieFaces(toolkit);

    if (!openWindow(toolkit, WindowId::Air, position))
        return false;
    buildAirCombatWindow(toolkit, assets);

    if (!openWindow(toolkit, WindowId::Misc, position))
        return false;
    buildMiscCombatWindow(toolkit, assets);
    assets.loadResultPictures(toolkit);
    assets.loadSounds(toolkit);
    return true;
}

} // namespace

int runProgram(UiToolkit& toolkit)
{
    AssetCatalogue assets(toolkit.programFolder(), toolkit.userDataFolder());
    toolkit.seedRandom(toolkit.tickCountMs());
    Point position = windowPosition(toolkit.primaryScreenSize());

    int status = 0;
    if (const Failure audio = toolkit.openAudio(); audio.happened()) {
        // The box first, exactly as ever; the line once it is dismissed.
        toolkit.messageBox(audioErrorTitle, audioErrorText);
        reportStartFailure("can't open the audio output: " + audio.reason);
        status = startFailedStatus;
    } else if (openWindows(toolkit, assets, position)) {
        runEventLoop(toolkit);
    } else {
        status = startFailedStatus;
    }
    toolkit.shutdown();
    return status;
}

} // namespace keldra
