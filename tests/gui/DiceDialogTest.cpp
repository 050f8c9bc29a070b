// SPDX-License-Identifier: MIT
#include "toolkit/qt/DiceDialog.h"

#include "GuiTestSupport.h"

#include <QLineEdit>
#include <QTest>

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

} // namespace
} // namespace keldra::test
