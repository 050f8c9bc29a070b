// SPDX-License-Identifier: MIT
#include "GuiTestSupport.h"

#include <QApplication>
#include <QTest>

namespace keldra {

// Gives the GUI tests their common ground: readable events in failure messages, widget lookup,
// waiting, test pictures and a fixture. GoogleTest calls PrintTo when a comparison of events
// fails, finding it because it shares Event's namespace. The fixture builds a toolkit before a
// test and shuts it down after it. In between, its helpers drive that toolkit, then look up the
// resulting widgets by object name and run Qt's event loop until they reach the wanted state.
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
    case Event::Kind::ToggleLog:
        *out << "log toggle in window " << toInt(event.window);
        return;
    case Event::Kind::ToggleOwnDice:
        *out << "own dice toggle in window " << toInt(event.window);
        return;
    // These kinds share one format, so the kind shows as its number in the enum; the quotes make
    // an empty text visible.
    case Event::Kind::SelectLogRow:
    case Event::Kind::VoidLogRow:
    case Event::Kind::RestoreLogRow:
    case Event::Kind::CopyLogRows:
    case Event::Kind::SaveLog:
    case Event::Kind::OpenLog:
    case Event::Kind::StartVerifiableSession:
    case Event::Kind::EnterSalt:
    case Event::Kind::RevealSession:
    case Event::Kind::AnswerLogNotice:
        *out << "log event " << static_cast<int>(event.kind) << " on row " << event.row << " \"" << event.text
             << "\"";
        return;
    case Event::Kind::ToggleRoster:
        *out << "roster toggle in window " << toInt(event.window);
        return;
    case Event::Kind::FilterRoster:
    case Event::Kind::SetRosterAttacker:
    case Event::Kind::SetRosterTarget:
    case Event::Kind::SaveRosterAttacker:
    case Event::Kind::SaveRosterTarget:
    case Event::Kind::RenameRosterUnit:
    case Event::Kind::DeleteRosterUnit:
    case Event::Kind::UndoRosterDelete:
    case Event::Kind::ImportRoster:
    case Event::Kind::ExportRoster:
        *out << "roster event " << static_cast<int>(event.kind) << " on row " << event.row << " \""
             << event.text << "\"";
        return;
    }
}

} // namespace keldra

namespace keldra::test {

namespace {

// A top-level widget is checked before its descendants, and the first match wins, so a name used
// twice gives whichever comes first. Null when nothing matches.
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

// ControlId { 2 } looks for "control2". The id alone makes the name, so the window plays no part
// in the search.
QWidget* controlWidget(ControlId id) { return findWidget(QStringLiteral("control%1").arg(toInt(id))); }

bool processEventsUntil(const std::function<bool()>& condition, int timeoutMs)
{
    // The condition is tested before any waiting, so one that already holds costs no time.
    return QTest::qWaitFor(condition, timeoutMs);
}

void settle(int ms) { QTest::qWait(ms); }

QImage solidImage(int width, int height, QRgb pixel)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(pixel);
    return image;
}

QImage stripedImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, x % 2 == 0 ? 0xFF000000 : 0xFFFFFFFF);
    }
    return image;
}

bool GuiTest::loadPicture(ImageId id, const QImage& image, PictureScale scale, const QString& name)
{
    // The default name carries both id and scale, so one image at two scales gets two files, while
    // the same pair again overwrites its file.
    const QString path = m_files.filePath(name.isEmpty()
            ? QStringLiteral("picture%1-%2.bmp").arg(toInt(id)).arg(static_cast<int>(scale))
            : name);
    EXPECT_TRUE(image.save(path, "BMP"));
    // The load's result reports an error, hence the negation: true means loaded. A failed save is
    // recorded above, but the load is still tried.
    return !toolkit->loadPicture(id, std::filesystem::path(path.toStdString()), scale).happened();
}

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
    // A failed ASSERT leaves only this function, not its caller. From SetUp, the fatal failure
    // still makes GoogleTest skip the test body.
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
    // Looked up once, before waiting: a window not yet created gives false at once rather than
    // after the timeout.
    QWidget* window = windowWidget(id);
    return window != nullptr && processEventsUntil([window] {
        return window->isVisible() && QApplication::activeWindow() == window;
    });
}

} // namespace keldra::test
