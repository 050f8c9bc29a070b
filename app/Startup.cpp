// SPDX-License-Identifier: MIT
#include "app/Startup.h"

#include "app/EventLoop.h"
#include "app/WindowPlacement.h"
#include "assets/AssetCatalogue.h"
#include "toolkit/UiToolkit.h"
#include "windows/AirCombatWindow.h"
#include "windows/MiscCombatWindow.h"
#include "windows/SurfaceCombatWindow.h"

namespace keldra {

namespace {

constexpr std::string_view audioErrorTitle = "Error";
constexpr std::string_view audioErrorText = "Can't open DirectX 7 or no sound card is available";

// Opens the windows, has their controls built and loads the assets at their fixed points.
bool openWindows(UiToolkit& toolkit, const AssetCatalogue& assets, Point position)
{
    // Window 1 is shown as soon as its controls are built, and painted before anything else is
    // done: it appears once, complete, rather than empty and then again control by control, and
    // the user sees it while the other windows are still being built.
    if (!toolkit.openWindow(WindowId::Surface, position, clientSize, windowTitle, Visibility::Hidden))
        return false;
    buildSurfaceCombatWindow(toolkit, assets);
    toolkit.setWindowVisibility(WindowId::Surface, Visibility::Shown);
    toolkit.paintShownWindows();
    assets.loadDieFaces(toolkit);

    if (!toolkit.openWindow(WindowId::Air, position, clientSize, windowTitle, Visibility::Hidden))
        return false;
    buildAirCombatWindow(toolkit, assets);

    if (!toolkit.openWindow(WindowId::Misc, position, clientSize, windowTitle, Visibility::Hidden))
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

    if (!toolkit.openAudio()) {
        toolkit.messageBox(audioErrorTitle, audioErrorText);
    } else if (openWindows(toolkit, assets, position)) {
        runEventLoop(toolkit);
    }
    toolkit.shutdown();
    return 0;
}

} // namespace keldra
