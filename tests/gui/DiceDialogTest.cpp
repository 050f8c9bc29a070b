// SPDX-License-Identifier: MIT
#include "toolkit/qt/DiceDialog.h"

#include "GuiTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace keldra::test {
namespace {

const DiceRequest fourDice { "Torpedo combat: your dice",
    { "Red (attack)", "Blue (defence)", "Red damage (attack)", "Blue damage (defence)" } };

// Keys as the player types them, each to whichever field has the focus then.
void type(DiceDialog& dialog, const QString& keys)
{
    for (const QChar key : keys) {
        QWidget* field = dialog.focusWidget();
        ASSERT_NE(field, nullptr);
        if (key == QLatin1Char('\n'))
            QTest::keyClick(field, Qt::Key_Return);
        else if (key == QLatin1Char('\x1b'))
            QTest::keyClick(field, Qt::Key_Escape);
        else if (key == QLatin1Char('\b'))
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClick(field, key.toLatin1());
    }
}

QStringList fieldTexts(const DiceDialog& dialog)
{
    QStringList texts;
    for (const QLineEdit* field : dialog.fields())
        texts.push_back(field->text());
    return texts;
}

class DiceDialogTest : public GuiTest { };

// The digits in order and Enter are enough, with or without the gaps between them; Backspace goes
// back over the last face typed.
TEST_F(DiceDialogTest, TheFacesTypedInOrderAndEnterAreTheEntry)
{
    for (const QString& keys : { QStringLiteral("5 2 4 1\n"), QStringLiteral("5241\n"),
             QStringLiteral("5,2,4,1\n"), QStringLiteral("5 3\b2 4 1\n") }) {
        SCOPED_TRACE(keys.toStdString());
        DiceDialog dialog(fourDice, nullptr);
        dialog.open();
        ASSERT_TRUE(processEventsUntil([&dialog] { return dialog.isVisible(); }));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Torpedo combat: your dice"));
        EXPECT_EQ(dialog.fields().front()->accessibleName(), QStringLiteral("Red (attack)"));
        type(dialog, keys);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << fieldTexts(dialog).join(u' ').toStdString();
        ASSERT_TRUE(dialog.entered().has_value());
        EXPECT_EQ(dialog.entered()->faces, (std::vector { 5, 2, 4, 1 }));
    }
}

// Anything but 1 to 6 is refused in place: the field keeps what it had and a message says why; Enter
// with a field still empty names it; Escape cancels.
TEST_F(DiceDialogTest, OtherKeysAreRefusedInPlaceAndEscapeCancels)
{
    DiceDialog dialog(fourDice, nullptr);
    dialog.open();
    ASSERT_TRUE(processEventsUntil([&dialog] { return dialog.isVisible(); }));
    type(dialog, QStringLiteral("5 7"));
    EXPECT_EQ(fieldTexts(dialog), (QStringList { "5", "", "", "" }));
    EXPECT_EQ(dialog.problem(), QStringLiteral("Blue (defence): \"7\" is not a face of a die; type 1 to 6."));
    type(dialog, QStringLiteral("x"));
    EXPECT_EQ(dialog.problem(), QStringLiteral("Blue (defence): \"x\" is not a face of a die; type 1 to 6."));
    type(dialog, QStringLiteral("2\n"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.problem(), QStringLiteral("Type the Red damage (attack) die."));
    EXPECT_EQ(dialog.focusWidget(), dialog.fields()[2]);
    type(dialog, QStringLiteral("0"));
    EXPECT_EQ(fieldTexts(dialog), (QStringList { "5", "2", "", "" }));
    type(dialog, QStringLiteral("\x1b"));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.entered().has_value());
}

// A pasted text goes in as if typed there: its faces fill that field and the ones after it. What
// can't go in (a face past the last field, something that is no face, and all after it) is dropped,
// and the message says what was.
TEST_F(DiceDialogTest, PastingIntoADieFieldSaysWhatWasDropped)
{
    struct Case {
        const char* name;
        std::size_t field;
        QString pasted;
        QStringList fields;
        QString problem;
    };
    const Case cases[] {
        { "two faces", 0, QStringLiteral("52"), { "5", "2", "", "" }, QString() },
        { "every face with its gaps", 0, QStringLiteral("5 2, 4\n1\n"), { "5", "2", "4", "1" }, QString() },
        { "two faces into the last field", 3, QStringLiteral("52"), { "", "", "", "5" },
            QStringLiteral("Blue damage (defence): \"2\" was dropped from the pasted text; the roll takes 4 "
                           "dice.") },
        { "a face too many", 0, QStringLiteral("52416"), { "5", "2", "4", "1" },
            QStringLiteral("Red (attack): \"6\" was dropped from the pasted text; the roll takes 4 dice.") },
        { "no face at all", 1, QStringLiteral("hello"), { "", "", "", "" },
            QStringLiteral(
                "Blue (defence): \"hello\" was dropped from the pasted text; \"h\" is not a face of "
                "a die.") },
        { "a face, then none", 0, QStringLiteral("3x4"), { "3", "", "", "" },
            QStringLiteral("Red (attack): \"x4\" was dropped from the pasted text; \"x\" is not a face of a "
                           "die.") },
        { "a long text", 0, QStringLiteral("ab").repeated(300), { "", "", "", "" },
            QStringLiteral(
                "Red (attack): \"abababababababababab…\" was dropped from the pasted text; \"a\" is "
                "not a face of a die.") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiceDialog dialog(fourDice, nullptr);
        dialog.open();
        ASSERT_TRUE(processEventsUntil([&dialog] { return dialog.isVisible(); }));
        QApplication::clipboard()->setText(c.pasted);
        QLineEdit* field = dialog.fields()[c.field];
        field->setFocus();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(fieldTexts(dialog).join(u'|').toStdString(), c.fields.join(u'|').toStdString());
        EXPECT_EQ(dialog.problem().toStdString(), c.problem.toStdString());
    }
}

QWidget* topLevel(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name)
            return widget;
    }
    return nullptr;
}

// A roll button pressed with the odds panel and the Log open beside the window: the dialog that asks
// for the dice stands beside the window too, over neither of them.
TEST_F(DiceDialogTest, ItCoversNoneOfTheToolWindowsShown)
{
    openShownWindow(WindowId::Surface, { 320, 200 });
    toolkit->setOddsPanelVisibility(Visibility::Shown, WindowId::Surface);
    toolkit->setLogVisibility(Visibility::Shown, WindowId::Surface);
    QWidget* odds = topLevel(QStringLiteral("oddsPanel"));
    QWidget* log = topLevel(QStringLiteral("logWindow"));
    ASSERT_TRUE(odds != nullptr && log != nullptr);
    ASSERT_TRUE(processEventsUntil([&] { return odds->isVisible() && log->isVisible(); }));
    settle();

    QRect dialogFrame;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&dialogFrame] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        dialogFrame = dialog->frameGeometry();
        dialog->reject();
    });
    look.start(50);
    EXPECT_FALSE(toolkit->askForDice(WindowId::Surface, fourDice).has_value());
    look.stop();

    ASSERT_FALSE(dialogFrame.isNull());
    const QRect screen = windowWidget(WindowId::Surface)->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(dialogFrame)) << "on the screen";
    for (QWidget* covered : { windowWidget(WindowId::Surface), odds, log }) {
        EXPECT_FALSE(dialogFrame.intersects(covered->frameGeometry()))
            << covered->objectName().toStdString() << " at " << covered->frameGeometry().x() << ","
            << covered->frameGeometry().y() << " " << covered->frameGeometry().width() << "x"
            << covered->frameGeometry().height() << "; the dialog at " << dialogFrame.x() << ","
            << dialogFrame.y() << " " << dialogFrame.width() << "x" << dialogFrame.height();
    }
}

} // namespace
} // namespace keldra::test
