// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/qt/QtToolkit.h"

#include <QImage>
#include <QTemporaryDir>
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

// Pictures made by the tests: every pixel the same, or one-pixel columns black and white in turn
// (any scaling at all shows as new colours).
QImage solidImage(int width, int height, QRgb pixel);
QImage stripedImage(int width, int height);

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

    // Writes the picture as a BMP file of the test's own, `name` in its folder, and has the
    // toolkit load it; what the load answers.
    bool loadPicture(ImageId, const QImage&, PictureScale = PictureScale::Single, const QString& name = {});
    // The test's own folder, which goes with it.
    QString fileFolder() const { return m_files.path(); }

    std::unique_ptr<QtToolkit> toolkit;

private:
    QTemporaryDir m_files;
};

} // namespace keldra::test
