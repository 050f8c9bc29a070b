// SPDX-License-Identifier: MIT
#include "toolkit/qt/RosterWindow.h"

#include "toolkit/qt/EventQueue.h"
#include "toolkit/qt/ToolWindowFrame.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <vector>

namespace keldra {

namespace {

// As the Log: no task-bar entry, a close box, the focus when clicked.
constexpr Qt::WindowFlags rosterFlags
    = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// The constructor opens at this size, and showBeside widens it where the buttons need more: with a
// minimum hint of 380 by 420 it asks for 380 by 460.
constexpr QSize startSize { 340, 460 };

// Reads the bytes as UTF-8, the encoding toStdString writes, so a name survives the way to the
// program and back.
QString toQString(const std::string& text) { return QString::fromStdString(text); }

// Kinds without a row carry row 0, which is also the first unit's row, so a reader must go by the
// kind before it trusts the row.
Event rosterEvent(Event::Kind kind, std::size_t row = 0, std::string text = {})
{
    Event event;
    event.kind = kind;
    event.row = row;
    event.text = std::move(text);
    return event;
}

// Qt splits the filters at the double semicolons and offers the first one at the start, so both
// formats are listed without a choice.
const QString rosterFilters = QStringLiteral(
    "Roster or spreadsheet (*.json *.csv);;Roster (*.json);;Spreadsheet (*.csv);;All files (*)");

} // namespace

// The buttons whose caption or enabled state changes later are members; the others are locals
// further down. All have this window as parent, which deletes them with itself.
RosterWindow::RosterWindow(EventQueue& events)
    : QWidget(nullptr, rosterFlags)
    , m_events(events)
    , m_heading(new QLabel(this))
    , m_filter(new QLineEdit(this))
    , m_list(new QListWidget(this))
    , m_setAttacker(new QPushButton(QStringLiteral("Set as &attacker"), this))
    , m_setTarget(new QPushButton(QStringLiteral("Set as &target"), this))
    , m_rename(new QPushButton(QStringLiteral("Rename…"), this))
    , m_delete(new QPushButton(QStringLiteral("Delete"), this))
    , m_undo(new QPushButton(QStringLiteral("Undo delete"), this))
{
    setObjectName(QStringLiteral("rosterWindow"));
    setWindowTitle(QStringLiteral("Roster"));
    // Showing the Roster leaves the keyboard focus where it was, so placing it beside a window
    // doesn't interrupt typing there.
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(startSize);

    m_filter->setAccessibleName(QStringLiteral("Filter"));
    m_filter->setPlaceholderText(QStringLiteral("Filter by name"));
    m_filter->setClearButtonEnabled(true);
    m_list->setAccessibleName(QStringLiteral("Units"));
    // selectedRow takes the first selected item as the whole selection, which holds only while one
    // row at most can be selected.
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_heading->setWordWrap(true);

    auto* saveAttacker = new QPushButton(QStringLiteral("Save attacker as…"), this);
    auto* saveTarget = new QPushButton(QStringLiteral("Save target as…"), this);
    auto* importButton = new QPushButton(QStringLiteral("Import…"), this);
    auto* exportButton = new QPushButton(QStringLiteral("Export…"), this);
    auto* buttons = new QGridLayout;
    buttons->addWidget(m_setAttacker, 0, 0);
    buttons->addWidget(m_setTarget, 0, 1);
    buttons->addWidget(saveAttacker, 1, 0);
    buttons->addWidget(saveTarget, 1, 1);
    buttons->addWidget(m_rename, 2, 0);
    buttons->addWidget(m_delete, 2, 1);
    buttons->addWidget(m_undo, 3, 0);
    buttons->addWidget(importButton, 4, 0);
    buttons->addWidget(exportButton, 4, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_filter);
    // The stretch of 1 gives the list all spare height; the heading, filter and buttons keep their
    // own.
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    // Tab goes row by row as the buttons stand, not in the order they were made.
    const std::array<QWidget*, 11> tabOrder { m_filter, m_list, m_setAttacker, m_setTarget, saveAttacker,
        saveTarget, m_rename, m_delete, m_undo, importButton, exportButton };
    // setTabOrder links one pair at a time, so eleven widgets take ten calls, starting with the
    // second widget and the one before it.
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // The list isn't filtered here. Each change of the text, clearing included, is sent to the
    // program, and the rows change only when setView brings a new view.
    QObject::connect(m_filter, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_events.push(rosterEvent(Event::Kind::FilterRoster, 0, text.toStdString()));
    });
    QObject::connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { enableButtons(); });
    // The first press of a double-click has already selected the row, so setChosen can go by the
    // selection and the clicked item isn't needed.
    QObject::connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { setChosen(); });
    QObject::connect(m_setAttacker, &QPushButton::clicked, this,
        [this] { pushRow(Event::Kind::SetRosterAttacker, selectedRow()); });
    QObject::connect(m_setTarget, &QPushButton::clicked, this,
        [this] { pushRow(Event::Kind::SetRosterTarget, selectedRow()); });
    // The names are read from m_view at the click, so the dialog offers those of the latest view.
    QObject::connect(saveAttacker, &QPushButton::clicked, this, [this] {
        askForSave(Event::Kind::SaveRosterAttacker, QStringLiteral("Save attacker"), m_view.attackerNames);
    });
    QObject::connect(saveTarget, &QPushButton::clicked, this, [this] {
        askForSave(Event::Kind::SaveRosterTarget, QStringLiteral("Save target"), m_view.targetNames);
    });
    QObject::connect(m_rename, &QPushButton::clicked, this, &RosterWindow::askForRename);
    QObject::connect(m_delete, &QPushButton::clicked, this, &RosterWindow::pushDelete);
    QObject::connect(m_undo, &QPushButton::clicked, this,
        [this] { m_events.push(rosterEvent(Event::Kind::UndoRosterDelete)); });
    QObject::connect(importButton, &QPushButton::clicked, this, &RosterWindow::askForImport);
    QObject::connect(exportButton, &QPushButton::clicked, this, &RosterWindow::askForExport);
    // Enter sets the selected unit as a double-click does, Shift+Enter as the target; Delete removes it.
    m_list->installEventFilter(this);
    // Ctrl+R closes the Roster from within it, as from the windows; Ctrl+Z puts back a deleted unit.
    auto* toggle = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    toggle->setContext(Qt::WindowShortcut);
    QObject::connect(toggle, &QShortcut::activated, this,
        [this] { m_events.pushCommand(rosterEvent(Event::Kind::ToggleRoster)); });
    auto* undo = new QShortcut(QKeySequence::Undo, this);
    // Works from any widget in the window, except that the filter field claims Ctrl+Z for undoing
    // its own text while it has the focus.
    undo->setContext(Qt::WindowShortcut);
    QObject::connect(undo, &QShortcut::activated, this, [this] {
        // The shortcut doesn't follow the button's enabled state, so it repeats the test by which
        // setView enables the button.
        if (!m_view.undoCaption.empty())
            m_events.pushCommand(rosterEvent(Event::Kind::UndoRosterDelete));
    });
    enableButtons();
}

// Rebuilds the list from the view, then picks the selection: the unit of the same name, else the
// one just renamed, else the row where a unit was deleted. If none applies, nothing is selected.
void RosterWindow::setView(const RosterView& view)
{
    // Clearing the list and choosing an item both signal a changed selection. The flag holds
    // enableButtons back until list and view agree again.
    m_updating = true;
    // The unit selected stays selected where the new list still holds it.
    const int selected = selectedRow();
    // The text is copied now because clear() deletes the items.
    const QString selectedName = selected >= 0 ? m_list->item(selected)->text() : QString();
    m_view = view;
    m_heading->setText(toQString(view.heading));
    m_list->clear();
    // Items are added in the view's order, so list row i is m_view.rows[i]. The row numbers in the
    // events and the checks in enableButtons rest on this; sorting the list by itself would break
    // them.
    for (const RosterRowView& row : view.rows) {
        // Giving the list as parent appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(toQString(row.name), m_list);
        item->setToolTip(toQString(row.kind));
        item->setData(Qt::AccessibleDescriptionRole, toQString(row.kind));
        if (item->text() == selectedName)
            m_list->setCurrentItem(item);
    }
    // Reached only if a unit was selected and its name is gone. For a deletion the same row is
    // taken again, which now holds the next unit; after deleting row 4 of five rows, four are left
    // and min(4, 3) selects the new last one.
    if (selected >= 0 && m_list->currentItem() == nullptr) {
        // MatchFixedString compares the whole name but ignores case, so the unit is found even if
        // its new name comes back with other capitals.
        const QList<QListWidgetItem*> renamed = m_renamedTo.isEmpty()
            ? QList<QListWidgetItem*> {}
            : m_list->findItems(m_renamedTo, Qt::MatchFixedString);
        if (!renamed.isEmpty())
            m_list->setCurrentItem(renamed.front());
        else if (m_deletedRow >= 0 && m_list->count() > 0)
            m_list->setCurrentRow(std::min(m_deletedRow, m_list->count() - 1));
    }
    // Both hints serve a single view. Left set, they would move the selection when a later filter
    // merely hides the selected unit.
    m_renamedTo.clear();
    m_deletedRow = -1;
    // An empty caption means there is nothing to undo; the button then shows its plain text and is
    // disabled.
    m_undo->setText(toQString(view.undoCaption.empty() ? std::string("Undo delete") : view.undoCaption));
    m_undo->setEnabled(!view.undoCaption.empty());
    // Must come before enableButtons, which returns at once while the flag is set.
    m_updating = false;
    enableButtons();
}

void RosterWindow::showBeside(
    const QWidget& window, std::span<const QRect> taken, const std::optional<RememberedFrame>& remembered)
{
    // Always as designed where there is room, so that it keeps its place however often it is placed
    // again; never smaller than its buttons need, which would leave Import… and Export… off it.
    placeBeside(*this, window, taken, startSize.expandedTo(minimumSizeHint()), minimumSizeHint(),
        FrameSizing::Resize, remembered);
    if (!isVisible())
        show();
}

void RosterWindow::closeEvent(QCloseEvent* event)
{
    // The program decides: its answer to this request hides the Roster.
    event->ignore();
    // The same event as Ctrl+R sends, so both ways of closing take one path through the program.
    m_events.push(rosterEvent(Event::Kind::ToggleRoster));
}

// Sees the list's key presses before the list does. Returning true ends the handling there, so the
// list doesn't act on the same key as well.
bool RosterWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete) {
            pushDelete();
            return true;
        }
        // Key_Return is the main Enter key, Key_Enter the one on the number pad.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers().testFlag(Qt::ShiftModifier))
                pushRow(Event::Kind::SetRosterTarget, selectedRow());
            else
                setChosen();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Goes by the selection and not by the current item, since a list can have a current item that
// isn't selected. With nothing selected the result is -1, which callers must check before
// indexing.
int RosterWindow::selectedRow() const
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.front());
}

// Sets only the buttons that depend on the selected unit. Undo depends on the view's caption, so
// setView handles it.
void RosterWindow::enableButtons()
{
    if (m_updating)
        return;
    const int row = selectedRow();
    // The size is cast to int, not the row to unsigned, so that -1 stays below zero and gives no
    // unit.
    const RosterRowView* unit = row >= 0 && row < static_cast<int>(m_view.rows.size())
        ? &m_view.rows[static_cast<std::size_t>(row)]
        : nullptr;
    m_setAttacker->setEnabled(unit != nullptr && unit->attacker);
    m_setTarget->setEnabled(unit != nullptr && unit->target);
    m_rename->setEnabled(unit != nullptr);
    m_delete->setEnabled(unit != nullptr);
}

// Callers may pass selectedRow() unchecked: -1 or a row beyond the view sends nothing, so
// Shift+Enter in an empty list has no effect.
void RosterWindow::pushRow(Event::Kind kind, int row)
{
    if (row >= 0 && row < static_cast<int>(m_view.rows.size()))
        m_events.push(rosterEvent(kind, static_cast<std::size_t>(row)));
}

void RosterWindow::pushDelete()
{
    // Noted before the request goes out, so that setView can select a neighbour once the unit is
    // gone. With nothing selected it is -1, the same as no deletion.
    m_deletedRow = selectedRow();
    pushRow(Event::Kind::DeleteRosterUnit, m_deletedRow);
}

void RosterWindow::setChosen()
{
    const int row = selectedRow();
    if (row < 0 || row >= static_cast<int>(m_view.rows.size()))
        return;
    const RosterRowView& unit = m_view.rows[static_cast<std::size_t>(row)];
    // A unit that can take either side becomes the attacker; one that can only be a target becomes
    // the target.
    pushRow(unit.attacker ? Event::Kind::SetRosterAttacker : Event::Kind::SetRosterTarget, row);
}

void RosterWindow::askForSave(Event::Kind kind, const QString& title, const std::vector<std::string>& names)
{
    QInputDialog dialog(this);
    dialog.setWindowTitle(title);
    dialog.setLabelText(QStringLiteral("Unit's name, a new one or one to update:"));
    QStringList items;
    for (const std::string& name : names)
        items.push_back(toQString(name));
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(true);
    // The box would otherwise start with the first name in it, and accepting without typing would
    // update that unit.
    dialog.setTextValue(QString());
    // Cancelling and entering only blanks both end as an empty name, so one test covers them.
    // Blanks around a name are dropped: "  Archer " is sent as "Archer".
    const QString name = dialog.exec() == QDialog::Accepted ? dialog.textValue().trimmed() : QString();
    if (!name.isEmpty())
        m_events.pushCommand(rosterEvent(kind, 0, name.toStdString()));
}

void RosterWindow::askForRename()
{
    const int row = selectedRow();
    if (row < 0 || row >= static_cast<int>(m_view.rows.size()))
        return;
    const QString old = toQString(m_view.rows[static_cast<std::size_t>(row)].name);
    bool accepted = false;
    const QString name = QInputDialog::getText(this, QStringLiteral("Rename unit"),
        QStringLiteral("New name for %1:").arg(old), QLineEdit::Normal, old, &accepted)
                             .trimmed();
    if (accepted && name != old) {
        // Set before the event is sent, because setView looks for this name when the old one has
        // gone from the list.
        m_renamedTo = name;
        m_events.pushCommand(
            rosterEvent(Event::Kind::RenameRosterUnit, static_cast<std::size_t>(row), name.toStdString()));
    }
}

void RosterWindow::askForImport()
{
    const QString file
        = QFileDialog::getOpenFileName(this, QStringLiteral("Import units"), QString(), rosterFilters);
    // A cancelled dialog returns an empty path. Only the path is sent on; the file isn't opened
    // here.
    if (!file.isEmpty())
        m_events.pushCommand(rosterEvent(Event::Kind::ImportRoster, 0, file.toStdString()));
}

// Uses a dialog object instead of the static getSaveFileName, because the default suffix has to
// follow the filter while the dialog is open.
void RosterWindow::askForExport()
{
    QFileDialog dialog(this, QStringLiteral("Export roster"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters { QStringLiteral("Roster (*.json)"), QStringLiteral("Spreadsheet (*.csv)") };
    // Paired with the filters by position, so a new format needs an entry at the same place in
    // both lists.
    const QStringList suffixes { QStringLiteral("json"), QStringLiteral("csv") };
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(suffixes.front());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        // Choosing the spreadsheet filter, index 1, makes the suffix csv, so "units" typed without
        // one is saved as "units.csv". An unknown filter has index -1, for which value() falls
        // back to json.
        dialog.setDefaultSuffix(suffixes.value(static_cast<int>(filters.indexOf(filter)), suffixes.front()));
    });
    dialog.selectFile(QStringLiteral("keldra-roster.json"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    m_events.pushCommand(
        rosterEvent(Event::Kind::ExportRoster, 0, dialog.selectedFiles().front().toStdString()));
}

} // namespace keldra
