// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/ToolWindowMemory.h"
#include "toolkit/UiToolkit.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>
#include <span>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace keldra {

class EventQueue;

// The Roster: a tool window titled "Roster" that lists the units fitting the visible window, with a
// filter box and the buttons that set a unit as a side, save a side into a unit, and rename, delete,
// import and export them. Updates never activate it; it takes the focus only when the player clicks
// into it or activates it. What the player does in it becomes an event for the program, in order
// with every other input; the list changes only when the program says so.
class RosterWindow final : public QWidget {
public:
    explicit RosterWindow(EventQueue&);

    void setView(const RosterView&);
    // Shows it beside `window`, clear of the other tool windows' frames, without activating it; where
    // the player left it, if that is still whole on a screen and clear.
    void showBeside(const QWidget& window, std::span<const QRect> taken,
        const std::optional<RememberedFrame>& remembered = std::nullopt);

    QListWidget& list() const { return *m_list; }

protected:
    void closeEvent(QCloseEvent*) override;
    bool eventFilter(QObject* watched, QEvent*) override;

private:
    int selectedRow() const;
    void enableButtons();
    void pushRow(Event::Kind, int row);
    void pushDelete();
    // Double-click or Enter: the side the unit fits, the attacker where it fits both.
    void setChosen();
    void askForSave(Event::Kind, const QString& title, const std::vector<std::string>& names);
    void askForRename();
    void askForImport();
    void askForExport();

    EventQueue& m_events;
    RosterView m_view;
    QLabel* m_heading = nullptr;
    QLineEdit* m_filter = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_setAttacker = nullptr;
    QPushButton* m_setTarget = nullptr;
    QPushButton* m_rename = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_undo = nullptr;
    // Set while the program changes the list, whose own signals are then no input.
    bool m_updating = false;
    // Where the selection goes when the program's next list no longer holds the unit selected: to
    // the unit under its new name after a rename, to the row after it after a delete, so that a
    // player on the keyboard keeps their place.
    QString m_renamedTo;
    int m_deletedRow = -1;
};

} // namespace keldra
