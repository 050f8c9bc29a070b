// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/qt/QtToolkit.h"

#include <QWidget>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <span>

namespace keldra::test {

inline constexpr Size clientSize { 640, 480 };
inline constexpr std::string_view windowTitle = "MARDEK: KELDRA";

// The widget behind a window or a control, found by the object name the toolkit gives it.
QWidget* windowWidget(WindowId);
QWidget* controlWidget(ControlId);
template <typename Widget> Widget* control(ControlId id) { return qobject_cast<Widget*>(controlWidget(id)); }

// Runs Qt's event loop until `condition` holds or `timeoutMs` pass; true if it holds.
bool processEventsUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
// Runs Qt's event loop for a while, so that anything about to happen has happened.
void settle(int ms = 100);

// A fresh toolkit for each test, on the one QApplication of the test program.
class GuiTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the window at a fixed place and waits until it is shown and active.
    void openShownWindow(WindowId, Point framePosition = { 100, 80 });
    void openHiddenWindow(WindowId);
    void createControls(WindowId, std::span<const ControlSpec>);
    // Waits until the window is the active one; false when it never becomes so.
    bool waitUntilActive(WindowId);

    std::unique_ptr<QtToolkit> toolkit;
};

} // namespace keldra::test
