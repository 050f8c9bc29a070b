// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/LogView.h"
#include "toolkit/ToolWindowMemory.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <span>
#include <string>
#include <string_view>

class QCheckBox;
class QDialog;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTextEdit;

namespace keldra {

class EventQueue;
class LogTableModel;

// The Log: a tool window titled "Log" with the session's rolls in a table, the selected row's
// details below it and the summary at the bottom. Updates never activate it; it takes the focus only
// when the player clicks into it or activates it. What the player does in it (select, void, copy,
// save, open, close) becomes an event for the program, in order with every other input.
class LogWindow final : public QWidget {
public:
    explicit LogWindow(EventQueue&);

    void setRows(std::span<const std::string_view> columns, std::span<const LogRowView>);
    void appendRow(const LogRowView&);
    void replaceRow(std::size_t row, const LogRowView&);
    void setSummary(const LogSummaryView&);
    void setDetails(std::span<const std::string>);
    // The header's word on the dice in force, and the tick of its "Roll my own dice".
    void setDiceSource(const QString& text, bool own);
    void setSession(const LogSessionView&);
    // The line about the last evening at the top, with its two link-like buttons; hidden when empty.
    void setNotice(const LogNoticeView&);
    // The dialog that shows the commitment and asks for the opponent's salt; one at a time.
    // Beside the Log, clear of the frames `taken` (its window, the other tool windows) where it can.
    void askForSalt(const SaltRequest&, std::span<const QRect> taken);
    // Shows it beside `window`, clear of the frames `taken` (the odds panel's), without activating it;
    // where the player left it, if that is still whole on a screen and clear.
    void showBeside(const QWidget& window, std::span<const QRect> taken,
        const std::optional<RememberedFrame>& remembered = std::nullopt);

    QTableView& table() const { return *m_table; }

protected:
    void closeEvent(QCloseEvent*) override;
    void hideEvent(QHideEvent*) override;
    void showEvent(QShowEvent*) override;
    bool eventFilter(QObject* watched, QEvent*) override;

private:
    // Ticks "Roll my own dice" as the program says, which asks nothing.
    void setOwnDiceTick(bool own);
    void keepCurrentIndex();
    void followNewRows();
    // The Log's width with every column shown whole, the Attack column `attackWidth` wide.
    int columnsWidth(int attackWidth) const;
    void fitAttackColumn();
    void pushSelection();
    void pushCopy();
    void showRowMenu(const QPoint&);
    void openRowMenu(int row, const QPoint& where);
    void askForVoidReason(int row, const QString& number);
    void askForSave();
    // The file the player chose in the save dialog, or empty when cancelled.
    std::string askForSavePath();
    void askForOpen();

    EventQueue& m_events;
    LogTableModel* m_model = nullptr;
    QTableView* m_table = nullptr;
    QPlainTextEdit* m_details = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_diceSource = nullptr;
    QCheckBox* m_ownDice = nullptr;
    QTextEdit* m_session = nullptr;
    QPushButton* m_startSession = nullptr;
    QPushButton* m_revealSession = nullptr;
    QWidget* m_notice = nullptr;
    QLabel* m_noticeText = nullptr;
    QPushButton* m_noticeFirst = nullptr;
    QPushButton* m_noticeSecond = nullptr;
    bool m_noticeSavesAs = false;
    QPointer<QDialog> m_saltDialog;
    // The salt dialog goes with the Log when it is hidden, and comes back with it.
    bool m_saltDialogHidden = false;
    // The table follows new rows while it shows its last one; scrolled up, it stays put.
    bool m_following = true;
    // Set while the program changes the table, whose own selection signals are then no input.
    bool m_updating = false;
    bool m_answeringOwnDice = false;
    // The Attack column's narrowest, which its longest rule name sets.
    int m_attackWidth = 0;
};

} // namespace keldra
