// SPDX-License-Identifier: MIT
#pragma once

#include "assets/AssetCatalogue.h"
#include "toolkit/fake/FakeToolkit.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace keldra {

// What a control shows apart from being enabled: the values that no mode switch may touch.
struct ControlValues {
    std::string text;
    int selection = -1;
    CheckState check = CheckState::Unchecked;
    std::optional<ImageId> picture;
    std::vector<std::string> items;

    bool operator==(const ControlValues&) const = default;
};
void PrintTo(const ControlValues&, std::ostream*);

using WindowValues = std::map<int, ControlValues>;

WindowValues valuesOf(const FakeToolkit&, WindowId);
std::set<int> enabledControls(const FakeToolkit&, WindowId);
// Every control of the window, by ControlId.
std::set<int> controlsOf(const FakeToolkit&, WindowId);
std::set<int> without(std::set<int> all, std::initializer_list<int> removed);
ControlId id(int number);

// The call log without the random draws and enabled states: what the user sees and hears of a
// roll, in order.
std::vector<std::string> presentationLog(const FakeToolkit&);
// The log entries of `count` cues of one sound.
std::vector<std::string> cues(int sound, int pauseMs, int count);
std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts);

// One input of a rule wired to its control: changing only that control changes only that field of
// the rule's inputs, to the value the control stands for.
template <typename Inputs> struct InputWiring {
    const char* name;
    int control;
    std::optional<int> selectIndex; // none: toggle the check box
    int Inputs::*field;
    int expected;
};

// Checks each row on the window's start state, and that the start state reads as the defaults.
template <typename Inputs>
void expectWiring(
    FakeToolkit& fake, Inputs (*read)(const UiToolkit&), std::initializer_list<InputWiring<Inputs>> rows)
{
    EXPECT_EQ(read(fake), Inputs {}) << "start state";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ControlId control { static_cast<std::int16_t>(row.control) };
        const int previous = fake.comboSelection(control);
        if (row.selectIndex)
            fake.userSelect(control, *row.selectIndex);
        else
            fake.userToggle(control);
        Inputs expected {};
        expected.*row.field = row.expected;
        EXPECT_EQ(read(fake), expected);
        if (row.selectIndex)
            fake.userSelect(control, previous);
        else
            fake.userToggle(control);
    }
}

// The three windows as the start-up leaves them, on a fake toolkit on which every picture and sound
// counts as loaded, so that what is shown and heard can be checked. The call log starts empty.
struct BuiltWindows {
    BuiltWindows();

    FakeToolkit fake;
    AssetCatalogue assets;
};

class WindowsTest : public ::testing::Test {
protected:
    BuiltWindows m_windows;
    FakeToolkit& m_fake = m_windows.fake;
};

} // namespace keldra
