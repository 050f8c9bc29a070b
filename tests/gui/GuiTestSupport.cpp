// SPDX-License-Identifier: MIT
#include "GuiTestSupport.h"

#include <QApplication>
#include <QTest>

namespace keldra {

void PrintTo(const Event& event, std::ostream* out)
{
    switch (event.kind) {
    case Event::Kind::Control:
        *out << "control " << toInt(event.control) << " of window " << toInt(event.window);
        return;
    case Event::Kind::Close:
        *out << "close of window " << toInt(event.window);
        return;
    case Event::Kind::Other:
        *out << "other event";
        return;
    case Event::Kind::ToggleOdds:
        *out << "odds toggle in window " << toInt(event.window);
        return;
    }
}

} // namespace keldra

namespace keldra::test {

namespace {

QWidget* findWidget(const QString& objectName)
{
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        if (topLevel->objectName() == objectName)
            return topLevel;
        if (auto* child = topLevel->findChild<QWidget*>(objectName))
            return child;
    }
    return nullptr;
}

} // namespace

QWidget* windowWidget(WindowId id) { return findWidget(QStringLiteral("window%1").arg(toInt(id))); }

QWidget* controlWidget(ControlId id) { return findWidget(QStringLiteral("control%1").arg(toInt(id))); }

bool processEventsUntil(const std::function<bool()>& condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

void settle(int ms) { QTest::qWait(ms); }

void GuiTest::SetUp()
{
    int argc = 0;
    toolkit = std::make_unique<QtToolkit>(argc, nullptr);
}

void GuiTest::TearDown()
{
    toolkit->shutdown();
    toolkit.reset();
    // Let the deleted windows' unmapping reach the server before the next test's windows appear.
    settle(20);
}

void GuiTest::openShownWindow(WindowId id, Point framePosition)
{
    ASSERT_TRUE(toolkit->openWindow(id, framePosition, clientSize, windowTitle, Visibility::Shown));
    ASSERT_TRUE(waitUntilActive(id));
}

void GuiTest::openHiddenWindow(WindowId id)
{
    ASSERT_TRUE(toolkit->openWindow(id, { 100, 80 }, clientSize, windowTitle, Visibility::Hidden));
}

void GuiTest::createControls(WindowId window, std::span<const ControlSpec> controlSpecs)
{
    for (const ControlSpec& controlSpec : controlSpecs)
        toolkit->createControl(window, controlSpec);
}

bool GuiTest::waitUntilActive(WindowId id)
{
    QWidget* window = windowWidget(id);
    return window != nullptr && processEventsUntil([window] {
        return window->isVisible() && QApplication::activeWindow() == window;
    });
}

} // namespace keldra::test
