// SPDX-License-Identifier: MIT
#include "GuiTestSupport.h"
#include "app/DispatchTable.h"
#include "assets/AssetCatalogue.h"
#include "windows/AirCombatLayout.h"
#include "windows/AirCombatWindow.h"
#include "windows/ControlRow.h"
#include "windows/MiscCombatLayout.h"
#include "windows/MiscCombatWindow.h"
#include "windows/SurfaceCombatLayout.h"
#include "windows/SurfaceCombatWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include <array>
#include <cmath>
#include <set>
#include <string>

namespace keldra::test {
namespace {

// Builds each combat window hidden with its real build function, brings its controls into their
// various states and checks that each caption and list item fits the room the widget style leaves.
// measureEveryState sets a control, runs its handler and calls measure, which compares textSize
// with textRoom and collects what is too big in misfits. The test reports the whole set at the
// end, so one run shows all the misfits it found. A second test covers how headlines are shortened
// to their box.
struct WindowUnderTest {
    WindowId id {};
    std::span<const ControlRow> (*layout)() = nullptr;
    void (*build)(UiToolkit&, const AssetCatalogue&) = nullptr;
};

// A window added here is covered without further change. Its layout rows must name controls that
// its build function creates, or measure fails on a null widget.
constexpr std::array windowsUnderTest {
    WindowUnderTest { WindowId::Surface, surfaceCombatLayout, buildSurfaceCombatWindow },
    WindowUnderTest { WindowId::Air, airCombatLayout, buildAirCombatWindow },
    WindowUnderTest { WindowId::Misc, miscCombatLayout, buildMiscCombatWindow },
};

// The room a control's style leaves for its text, in the rectangle the control was given.
QRect textRoom(const QWidget& widget, ControlKind kind)
{
    const QStyle& style = *widget.style();
    switch (kind) {
    case ControlKind::Label:
        return widget.contentsRect();
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::PushButton: {
        QStyleOptionButton option;
        option.initFrom(&widget);
        // Each kind has its own contents rectangle; for check boxes and option buttons it leaves
        // out the mark, so the room is narrower than the control.
        const auto element = kind == ControlKind::CheckBox ? QStyle::SE_CheckBoxContents
            : kind == ControlKind::OptionButton            ? QStyle::SE_RadioButtonContents
                                                           : QStyle::SE_PushButtonContents;
        return style.subElementRect(element, &option, &widget);
    }
    case ControlKind::ComboBox: {
        QStyleOptionComboBox option;
        // initFrom fills only what all widgets have in common, so the combo box's own fields are
        // set here; the style places the edit field by them.
        option.initFrom(&widget);
        option.editable = false;
        option.frame = true;
        // Qt's common combo box label leaves a pixel on either side of the edit field.
        return style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &widget)
            .adjusted(1, 0, -1, 0);
    }
    case ControlKind::ResultField:
    case ControlKind::Picture:
        return {};
    }
    return {};
}

// The texts a control shows: its caption, or every item of its list.
QStringList shownTexts(const QWidget& widget, ControlKind kind)
{
    if (kind == ControlKind::ComboBox) {
        // The casts here are unchecked: kind must match the widget's real class.
        const auto& comboBox = static_cast<const QComboBox&>(widget);
        QStringList items;
        for (int index = 0; index < comboBox.count(); ++index)
            items.push_back(comboBox.itemText(index));
        return items;
    }
    if (kind == ControlKind::Label)
        return { static_cast<const QLabel&>(widget).text() };
    return { static_cast<const QAbstractButton&>(widget).text() };
}

// The two kinds left out have no room in textRoom, and shownTexts would wrongly cast them to a
// button.
bool isMeasured(ControlKind kind) { return kind != ControlKind::ResultField && kind != ControlKind::Picture; }

// The text's size drawn with the control's own font on the control's screen; a wrapping label's
// text wrapped at the room's width.
QSize textSize(const QWidget& widget, const QString& text, const QRect& room)
{
    const QFontMetricsF metrics(widget.font(), &widget);
    const auto* label = qobject_cast<const QLabel*>(&widget);
    if (label != nullptr && label->wordWrap()) {
        // The height of 10000 leaves only the width as a limit. Wrapping breaks between words, so
        // a single word wider than the room gives a width beyond it and counts as a misfit.
        const QRectF wrapped
            = metrics.boundingRect(QRectF(0, 0, room.width(), 10000), Qt::TextWordWrap, text);
        // Rounded up, so a width of 60.2 counts as 61 and does not pass in a room of 60.
        return QSize(
            static_cast<int>(std::ceil(wrapped.width())), static_cast<int>(std::ceil(wrapped.height())));
    }
    return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(text))),
        static_cast<int>(std::ceil(metrics.height())));
}

class TextFitTest : public GuiTest {
protected:
    // The assertion on the widget leaves only this method: the remaining rows go unmeasured, the
    // test is marked failed and the caller carries on.
    void measure(std::span<const ControlRow> rows)
    {
        for (const ControlRow& row : rows) {
            if (!isMeasured(row.kind))
                continue;
            QWidget* widget = controlWidget(row.id);
            ASSERT_NE(widget, nullptr) << toInt(row.id);
            // A widget normally gets its final font and style when first shown. These windows stay
            // hidden, so it is forced before measuring.
            widget->ensurePolished();
            const QRect room = textRoom(*widget, row.kind);
            for (const QString& text : shownTexts(*widget, row.kind)) {
                const QSize size = textSize(*widget, text, room);
                // A text exactly as large as its room fits; 80×14 in a room of 76×20 is a misfit
                // by its width alone.
                if (size.width() > room.width() || size.height() > room.height()) {
                    misfits.insert(QStringLiteral("control %1 \"%2\": text %3×%4, room %5×%6")
                                       .arg(toInt(row.id))
                                       .arg(text)
                                       .arg(size.width())
                                       .arg(size.height())
                                       .arg(room.width())
                                       .arg(room.height())
                                       .toStdString());
                }
            }
        }
    }

    // Every state the window's handlers can be brought to one control at a time, within each of its
    // modes, with every caption and list item measured after each step.
    void measureEveryState(std::span<const ControlRow> rows)
    {
        std::vector<ControlId> modes;
        std::vector<const ControlRow*> others;
        for (const ControlRow& row : rows) {
            // Controls without a handler are not stepped through, but measure still covers them in
            // each state.
            if (!hasHandler(row.id))
                continue;
            if (row.kind == ControlKind::OptionButton)
                modes.push_back(row.id);
            else if (row.kind == ControlKind::CheckBox || row.kind == ControlKind::ComboBox)
                others.push_back(&row);
        }
        // The state the build function leaves is measured before any handler changes it.
        measure(rows);
        // The empty id makes the loop run once in a window without modes, so its check boxes and
        // lists are still stepped through. The other ids in modes have passed hasHandler already,
        // so the test inside the loop matters only for this one.
        if (modes.empty())
            modes.push_back(ControlId {});
        for (ControlId mode : modes) {
            if (hasHandler(mode)) {
                toolkit->setCheckState(mode, CheckState::Checked);
                // No event is waited for here, so the handler is run directly, after the state it
                // may read has been set.
                runHandler(*toolkit, mode);
                measure(rows);
            }
            for (const ControlRow* row : others) {
                // A check box is toggled twice, which shows both states whichever it starts in. A
                // list is left on its last item while later controls are stepped. States add up
                // rather than multiply: two modes, one check box and a three-item list give 1 + 2
                // × (1 + 2 + 3) = 13 measurements.
                const int states
                    = row->kind == ControlKind::CheckBox ? 2 : control<QComboBox>(row->id)->count();
                for (int state = 0; state < states; ++state) {
                    if (row->kind == ControlKind::CheckBox)
                        toolkit->setCheckState(row->id,
                            toolkit->checkState(row->id) == CheckState::Checked ? CheckState::Unchecked
                                                                                : CheckState::Checked);
                    else
                        toolkit->setComboSelection(row->id, state);
                    runHandler(*toolkit, row->id);
                    measure(rows);
                }
            }
        }
    }

    // The same misfit turns up in many states; the set keeps it once, and in a steady order for
    // the report.
    std::set<std::string> misfits;
};

TEST_F(TextFitTest, EveryCaptionAndListItemFitsTheRoomItsStyleLeaves)
{
    const AssetCatalogue assets("/nonexistent-program-folder");
    for (const WindowUnderTest& window : windowsUnderTest) {
        SCOPED_TRACE(toInt(window.id));
        ASSERT_TRUE(toolkit->openWindow(window.id, { 100, 80 }, clientSize, windowTitle, Visibility::Hidden));
        window.build(*toolkit, assets);
        measureEveryState(window.layout());
    }
    std::string report;
    for (const std::string& misfit : misfits)
        report += misfit + "\n";
    EXPECT_TRUE(misfits.empty()) << report;
}

// A headline is a title between runs of underscores; where the box is too narrow for all of them,
// underscores go, the title never does.
TEST_F(TextFitTest, AHeadlineTooWideForItsBoxLosesUnderscoresNotItsTitle)
{
    openHiddenWindow(WindowId::Surface);
    const ControlId headline { 1 };
    toolkit->createControl(WindowId::Surface,
        { headline, ControlKind::Label, { 8, 2, 120, 25 }, "________________GUNNERY________________", {},
            { "Arial Black", 12 }, {} });
    auto* label = control<QLabel>(headline);
    ASSERT_NE(label, nullptr);
    const QString shown = label->text();
    // At least one underscore must remain on either side of the title.
    EXPECT_TRUE(shown.contains(QStringLiteral("_GUNNERY_"))) << shown.toStdString();
    const QFontMetricsF metrics(label->font(), label);
    EXPECT_LE(metrics.horizontalAdvance(shown), 120);
    // No more of them go than the box needs: one underscore back and it would not fit.
    EXPECT_GT(metrics.horizontalAdvance(shown + u'_'), 120) << shown.toStdString();

    // The new text has to be fitted as well, not only the one given at creation. The font stays
    // the same, so metrics still holds.
    toolkit->setText(headline, "____________________TORPEDO____________________");
    EXPECT_TRUE(label->text().contains(QStringLiteral("_TORPEDO_"))) << label->text().toStdString();
    EXPECT_LE(metrics.horizontalAdvance(label->text()), 120);
    EXPECT_GT(metrics.horizontalAdvance(label->text() + u'_'), 120) << label->text().toStdString();

    // Here the title alone is too wide: all underscores go and the title stays whole, even though
    // it overflows the box.
    toolkit->setText(headline, "__A TITLE WIDER THAN ITS BOX__");
    EXPECT_EQ(label->text(), QStringLiteral("A TITLE WIDER THAN ITS BOX"));
}

} // namespace
} // namespace keldra::test
