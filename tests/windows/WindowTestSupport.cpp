// SPDX-License-Identifier: MIT
#include "WindowTestSupport.h"

#include "windows/AirCombatWindow.h"
#include "windows/MiscCombatWindow.h"
#include "windows/SurfaceCombatWindow.h"

#include <ostream>

namespace keldra {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `ControlValues`. A default value prints as {text "", selection -1, check 0, picture none, 0
// items}. Items appear only as a count, so two values that differ just in an item's wording print
// alike.
void PrintTo(const ControlValues& values, std::ostream* out)
{
    *out << "{text \"" << values.text << "\", selection " << values.selection << ", check "
         << (values.check == CheckState::Checked ? 1 : 0) << ", picture ";
    if (values.picture)
        *out << toInt(*values.picture);
    else
        *out << "none";
    *out << ", " << values.items.size() << " items}";
}

// Keyed by control number, so comparing two results doesn't depend on the order in which the
// controls were created.
WindowValues valuesOf(const FakeToolkit& fake, WindowId window)
{
    WindowValues values;
    for (const auto id : fake.creationOrder()) {
        const auto& state = fake.control(id);
        // The fields are filled by position and must stay in the order in which `ControlValues`
        // declares them.
        if (state.window == window)
            values[toInt(id)] = { state.text, state.selection, state.check, state.picture, state.items };
    }
    return values;
}

std::set<int> enabledControls(const FakeToolkit& fake, WindowId window)
{
    std::set<int> enabled;
    for (const auto id : fake.creationOrder()) {
        if (fake.control(id).window == window && fake.isEnabled(id))
            enabled.insert(toInt(id));
    }
    return enabled;
}

std::set<int> controlsOf(const FakeToolkit& fake, WindowId window)
{
    std::set<int> controls;
    for (const auto id : fake.creationOrder()) {
        if (fake.control(id).window == window)
            controls.insert(toInt(id));
    }
    return controls;
}

// `all` is a copy, so the caller's set stays as it was. Removing a number that isn't there does
// nothing: {1, 2, 3} without {2, 9} gives {1, 3}.
std::set<int> without(std::set<int> all, std::initializer_list<int> removed)
{
    for (const int id : removed)
        all.erase(id);
    return all;
}

// The number has to fit in 16 bits, or the cast yields a different control.
ControlId id(int number) { return ControlId { static_cast<std::int16_t>(number) }; }

std::vector<std::string> presentationLog(const FakeToolkit& fake)
{
    std::vector<std::string> shown;
    for (const auto& entry : fake.callLog()) {
        // The space at the end of each prefix limits the match to that whole first word.
        if (!entry.starts_with("uniform ") && !entry.starts_with("setEnabled "))
            shown.push_back(entry);
    }
    return shown;
}

std::vector<std::string> cues(int sound, int pauseMs, int count)
{
    std::vector<std::string> entries;
    // Sound 5 with a pause of 200 and a count of 2 gives "playSound 5", "pause 200", "playSound
    // 5", "pause 200". A count of 0 gives an empty list.
    for (int i = 0; i < count; ++i) {
        entries.push_back("playSound " + std::to_string(sound));
        entries.push_back("pause " + std::to_string(pauseMs));
    }
    return entries;
}

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// `fake` is declared before `assets` and so is constructed first, which the call to
// `programFolder()` here relies on.
BuiltWindows::BuiltWindows()
    : assets(fake.programFolder())
{
    fake.loadEveryAsset();
    const Size clientSize { 640, 480 };
    // Each window is opened before its controls are built, and only the Surface window starts out
    // shown.
    fake.openWindow(WindowId::Surface, {}, clientSize, "window 1", Visibility::Shown);
    buildSurfaceCombatWindow(fake, assets);
    fake.openWindow(WindowId::Air, {}, clientSize, "window 2", Visibility::Hidden);
    buildAirCombatWindow(fake, assets);
    fake.openWindow(WindowId::Misc, {}, clientSize, "window 3", Visibility::Hidden);
    buildMiscCombatWindow(fake, assets);
    // Cleared last, so that a test's log holds nothing from the loading and building above.
    fake.clearCallLog();
}

} // namespace keldra
