// SPDX-License-Identifier: MIT
#include "toolkit/qt/LogWindow.h"

#include "toolkit/DiceEntry.h"
#include "toolkit/qt/EventQueue.h"
#include "toolkit/qt/LogTableModel.h"
#include "toolkit/qt/ToolWindowFrame.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace keldra {

namespace {

// A window that belongs with the others: no task-bar entry, a close box. Unlike the odds panel it
// takes the focus when clicked, to select, copy and void rows.
constexpr Qt::WindowFlags logFlags
    = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

constexpr QSize startSize { 620, 600 };

// The longest text each column shows, which sets its width once: measuring every row would cost a
// long evening's log more with each roll.
constexpr std::array<const char*, 9> widestTexts { "9999", "00:00:00", "Anti-submarine", "Red", "Blue",
    "Level 0, not detected", "> 99.9 %", "> 99.9 %", "Keldra" };

// Selecting nothing: a row no log has.
constexpr std::size_t noRow = std::numeric_limits<std::size_t>::max();

// The Attack column takes what the others leave: the units' names of a roll go there.
constexpr int attackColumn = 2;
// What the Log opens wide enough for in the Attack column, where the screen has room.
constexpr const char* roomyAttack = "Air-to-surface: Prinz Eugen → Ark Royal";

QString toQString(const std::string& text) { return QString::fromStdString(text); }

// Row and text keep their defaults for kinds that need neither, such as ToggleLog.
Event logEvent(Event::Kind kind, std::size_t row = 0, std::string text = {})
{
    Event event;
    event.kind = kind;
    event.row = row;
    event.text = std::move(text);
    return event;
}

} // namespace

LogWindow::LogWindow(EventQueue& events)
    : QWidget(nullptr, logFlags)
    , m_events(events)
    , m_model(new LogTableModel(this))
    , m_table(new QTableView(this))
    , m_details(new QPlainTextEdit(this))
    , m_summary(new QLabel(this))
    , m_diceSource(new QLabel(QString::fromUtf8(diceSourceText(DiceSource::Keldra)), this))
    , m_ownDice(new QCheckBox(QStringLiteral("Roll my own dice"), this))
    , m_session(new QTextEdit(this))
    , m_startSession(new QPushButton(QStringLiteral("Start a verifiable session…"), this))
    , m_revealSession(new QPushButton(QStringLiteral("End and reveal"), this))
    , m_notice(new QWidget(this))
    , m_noticeText(new QLabel(m_notice))
    , m_noticeFirst(new QPushButton(m_notice))
    , m_noticeSecond(new QPushButton(m_notice))
{
    setObjectName(QStringLiteral("logWindow"));
    setWindowTitle(QStringLiteral("Log"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(startSize);

    m_table->setModel(m_model);
    m_table->setAccessibleName(QStringLiteral("Rolls"));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    m_table->verticalHeader()->hide();
    // Rows as tall as their text, so that an evening's rolls show at a glance.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_table->horizontalHeader()->setMinimumSectionSize(8);
    m_table->setWordWrap(false);
    m_details->setReadOnly(true);
    m_details->setAccessibleName(QStringLiteral("Selected roll"));
    m_details->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::Monospace);
    m_details->setFont(fixed);
    // The table (once it has its columns) and the details may go down to two lines each, so that the
    // Log fits above or below a centred window on a screen of 1024 lines.
    m_details->setMinimumHeight(2 * QFontMetrics(fixed).lineSpacing() + 2 * m_details->frameWidth()
        + 2 * static_cast<int>(std::ceil(m_details->document()->documentMargin())));
    // Named by the text it shows, which a screen reader reads whole.
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* save = new QPushButton(QStringLiteral("Save log…"), this);
    auto* open = new QPushButton(QStringLiteral("Open log…"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(open);
    buttons->addStretch();
    m_diceSource->setObjectName(QStringLiteral("logDiceSource"));
    // The box asks the program, which answers by ticking it or not: a click alone changes nothing.
    m_ownDice->setFocusPolicy(Qt::ClickFocus);
    auto* header = new QHBoxLayout;
    header->addWidget(m_diceSource);
    header->addStretch();
    header->addWidget(m_ownDice);
    // The commitment and the salt are copied into e-mails: selectable, and hidden without a session.
    // Their 64 digits have no space to wrap at, so a line breaks anywhere rather than widen the Log;
    // the breaks are the layout's only, never in the text copied. As tall as its lines, as a label.
    m_session->setReadOnly(true);
    m_session->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_session->setFrameShape(QFrame::NoFrame);
    m_session->viewport()->setAutoFillBackground(false);
    m_session->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_session->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_session->setLineWrapMode(QTextEdit::WidgetWidth);
    m_session->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_session->document()->setDocumentMargin(0);
    m_session->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QObject::connect(m_session->document()->documentLayout(),
        &QAbstractTextDocumentLayout::documentSizeChanged, m_session, [this](const QSizeF& size) {
            const QMargins margins = m_session->contentsMargins();
            m_session->setFixedHeight(
                static_cast<int>(std::ceil(size.height())) + margins.top() + margins.bottom());
        });
    m_session->hide();
    m_revealSession->setEnabled(false);
    auto* sessionButtons = new QHBoxLayout;
    sessionButtons->addWidget(m_startSession);
    sessionButtons->addWidget(m_revealSession);
    sessionButtons->addStretch();
    // One line, not a dialog in the way: the two answers are flat buttons that read as links.
    auto* notice = new QHBoxLayout(m_notice);
    notice->setContentsMargins(0, 0, 0, 0);
    notice->addWidget(m_noticeText);
    for (QPushButton* button : { m_noticeFirst, m_noticeSecond }) {
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        notice->addWidget(button);
    }
    notice->addStretch();
    m_notice->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_notice);
    layout->addLayout(header);
    layout->addWidget(m_session);
    layout->addWidget(m_table, 3);
    layout->addWidget(m_details, 2);
    layout->addWidget(m_summary);
    layout->addLayout(buttons);
    layout->addLayout(sessionButtons);

    QObject::connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_updating)
            m_following = value == m_table->verticalScrollBar()->maximum();
    });
    // The range grows with new rows and changes as the table is laid out, after it is shown.
    QObject::connect(
        m_table->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { followNewRows(); });
    QObject::connect(
        m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { pushSelection(); });
    QObject::connect(m_table, &QWidget::customContextMenuRequested, this, &LogWindow::showRowMenu);
    // Its state, not its clicks: a screen reader's Toggle action changes it without one.
    QObject::connect(m_ownDice, &QCheckBox::toggled, this, [this](bool checked) {
        if (m_answeringOwnDice)
            return;
        setOwnDiceTick(!checked);
        m_events.pushCommand(logEvent(Event::Kind::ToggleOwnDice));
    });
    QObject::connect(save, &QPushButton::clicked, this, &LogWindow::askForSave);
    QObject::connect(open, &QPushButton::clicked, this, &LogWindow::askForOpen);
    QObject::connect(m_startSession, &QPushButton::clicked, this,
        [this] { m_events.pushCommand(logEvent(Event::Kind::StartVerifiableSession)); });
    QObject::connect(m_revealSession, &QPushButton::clicked, this,
        [this] { m_events.pushCommand(logEvent(Event::Kind::RevealSession)); });
    QObject::connect(m_noticeFirst, &QPushButton::clicked, this,
        [this] { m_events.pushCommand(logEvent(Event::Kind::AnswerLogNotice, 0)); });
    QObject::connect(m_noticeSecond, &QPushButton::clicked, this, [this] {
        if (!m_noticeSavesAs) {
            m_events.pushCommand(logEvent(Event::Kind::AnswerLogNotice, 1));
            return;
        }
        if (std::string path = askForSavePath(); !path.empty())
            m_events.pushCommand(logEvent(Event::Kind::AnswerLogNotice, 1, std::move(path)));
    });
    // The table copies only its current cell on Ctrl+C, before any shortcut sees the key.
    m_table->installEventFilter(this);
    // Widened or narrowed, the table gives the difference to the Attack column.
    m_table->viewport()->installEventFilter(this);
    // Ctrl+L closes the Log from within it, as from the windows.
    auto* toggle = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this);
    toggle->setContext(Qt::WindowShortcut);
    QObject::connect(toggle, &QShortcut::activated, this,
        [this] { m_events.pushCommand(logEvent(Event::Kind::ToggleLog)); });
}

void LogWindow::setDiceSource(const QString& text, bool own)
{
    m_diceSource->setText(text);
    setOwnDiceTick(own);
}

void LogWindow::setOwnDiceTick(bool own)
{
    m_answeringOwnDice = true;
    m_ownDice->setChecked(own);
    m_answeringOwnDice = false;
}

void LogWindow::setRows(std::span<const std::string_view> columns, std::span<const LogRowView> rows)
{
    m_updating = true;
    m_model->setRows(columns, rows);
    const QFontMetrics metrics = m_table->fontMetrics();
    const int padding = metrics.averageCharWidth() + 6;
    for (int column = 0; column < m_model->columnCount() && column < static_cast<int>(widestTexts.size());
         ++column) {
        const int header = m_table->horizontalHeader()->fontMetrics().horizontalAdvance(
            m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        m_table->setColumnWidth(column,
            std::max(header,
                metrics.horizontalAdvance(QString::fromLatin1(widestTexts[static_cast<std::size_t>(column)])))
                + padding);
    }
    m_table->setMinimumHeight(m_table->horizontalHeader()->sizeHint().height()
        + 2 * m_table->verticalHeader()->defaultSectionSize() + 2 * m_table->frameWidth());
    m_attackWidth = m_model->columnCount() > attackColumn ? m_table->columnWidth(attackColumn) : 0;
    fitAttackColumn();
    m_updating = false;
    keepCurrentIndex();
    m_following = true;
    m_table->scrollToBottom();
}

// Adds one row at the end without disturbing the player: an existing current row stays current,
// and the table scrolls only if it was following.
void LogWindow::appendRow(const LogRowView& row)
{
    m_updating = true;
    m_model->appendRow(row);
    m_updating = false;
    keepCurrentIndex();
    followNewRows();
}

// The number of rows stays the same, so neither the current index nor the scroll position needs
// attention. The flag keeps anything the change sets off from passing as input.
void LogWindow::replaceRow(std::size_t row, const LogRowView& view)
{
    m_updating = true;
    m_model->replaceRow(row, view);
    m_updating = false;
}

void LogWindow::setSummary(const LogSummaryView& summary)
{
    QStringList lines;
    for (const std::string& line : summary.lines)
        lines.push_back(toQString(line));
    m_summary->setText(lines.join(QLatin1Char('\n')));
}

// Replaces the old text entirely; an empty span clears the box.
void LogWindow::setDetails(std::span<const std::string> lines)
{
    QStringList text;
    for (const std::string& line : lines)
        text.push_back(toQString(line));
    m_details->setPlainText(text.join(QLatin1Char('\n')));
}

void LogWindow::setSession(const LogSessionView& session)
{
    QStringList lines;
    for (const std::string& line : session.lines)
        lines.push_back(toQString(line));
    const QString text = lines.join(QLatin1Char('\n'));
    if (m_session->toPlainText() != text) {
        m_session->setPlainText(text);
        // Named by the text it shows, which a screen reader reads whole.
        m_session->setAccessibleName(text);
    }
    m_session->setVisible(!lines.isEmpty());
    m_startSession->setEnabled(session.canStart);
    m_revealSession->setEnabled(session.canReveal);
}

void LogWindow::setNotice(const LogNoticeView& notice)
{
    m_noticeText->setText(QString::fromStdString(notice.text));
    m_noticeFirst->setText(QString::fromStdString(notice.first));
    m_noticeSecond->setText(QString::fromStdString(notice.second));
    m_noticeSavesAs = notice.secondSavesAs;
    m_notice->setVisible(!notice.text.empty());
}

void LogWindow::askForSalt(const SaltRequest& request, std::span<const QRect> taken)
{
    const QString commitment = toQString(request.commitment);
    if (m_saltDialog) {
        m_saltDialog->raise();
        m_saltDialog->activateWindow();
        return;
    }
    auto* dialog = new QDialog(this);
    m_saltDialog = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Verifiable session"));
    auto* intro = new QLabel(QStringLiteral("Send this commitment to your opponent, then enter the salt "
                                            "they answer with. Every roll then comes from both."),
        dialog);
    intro->setWordWrap(true);
    // In groups of four, to be read aloud over the telephone; "Copy" copies it whole.
    const QString aloud = toQString(request.commitmentAloud);
    auto* shown = new QLineEdit(aloud, dialog);
    shown->setReadOnly(true);
    shown->setAccessibleName(QStringLiteral("Commitment"));
    shown->setMinimumWidth(shown->fontMetrics().horizontalAdvance(aloud) + 16);
    auto* copy = new QPushButton(QStringLiteral("Copy"), dialog);
    copy->setAutoDefault(false);
    QObject::connect(copy, &QPushButton::clicked, dialog, [commitment] {
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setText(commitment);
    });
    auto* commitmentRow = new QHBoxLayout;
    commitmentRow->addWidget(shown, 1);
    commitmentRow->addWidget(copy);
    auto* salt = new QLineEdit(dialog);
    salt->setAccessibleName(QStringLiteral("Opponent's salt"));
    // Why what was typed can't be taken, until it is changed.
    auto* refusal = new QLabel(dialog);
    refusal->setWordWrap(true);
    refusal->setAccessibleName(QStringLiteral("Salt refused"));
    refusal->hide();
    QObject::connect(salt, &QLineEdit::textEdited, refusal, &QLabel::hide);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Commitment:"), commitmentRow);
    form->addRow(QStringLiteral("Opponent's salt:"), salt);
    form->addRow(QString(), refusal);
    auto* answer = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(answer);
    // Only a salt that reads the same on both sides closes the dialog.
    QObject::connect(
        answer, &QDialogButtonBox::accepted, dialog, [dialog, salt, refusal, check = request.refusal] {
            const std::optional<std::string> why = check ? check(salt->text().toStdString()) : std::nullopt;
            if (!why) {
                dialog->accept();
                return;
            }
            refusal->setText(toQString(*why));
            refusal->show();
            dialog->adjustSize();
        });
    QObject::connect(answer, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Cancelled, the session waits with its commitment; the same entry asks again.
    QObject::connect(dialog, &QDialog::accepted, this, [this, salt] {
        m_events.pushCommand(logEvent(Event::Kind::EnterSalt, 0, salt->text().toStdString()));
    });
    salt->setFocus();
    dialog->adjustSize();
    // Beside the Log; before it was ever shown the dialog has no frame yet, and the Log's stands in.
    const auto place = [this, dialog, others = std::vector<QRect>(taken.begin(), taken.end())] {
        placeBeside(*dialog, *this, others, dialog->size(), dialog->size(), FrameSizing::KeepSize);
    };
    place();
    keepPlaced(*dialog, place);
    dialog->open();
}

void LogWindow::showBeside(
    const QWidget& window, std::span<const QRect> taken, const std::optional<RememberedFrame>& remembered)
{
    // As wide as its columns with room for units in the Attack column where the screen has room,
    // never narrower than its columns; always the same wish, so that it keeps its place however often
    // it is placed again.
    const QSize smallest = minimumSizeHint().expandedTo({ columnsWidth(m_attackWidth), 0 });
    const int roomy = columnsWidth(std::max(m_attackWidth,
        m_table->fontMetrics().horizontalAdvance(QString::fromUtf8(roomyAttack))
            + m_table->fontMetrics().averageCharWidth() + 6));
    const QSize wanted
        = QSize(m_attackWidth > 0 ? roomy : startSize.width(), startSize.height()).expandedTo(smallest);
    placeBeside(*this, window, taken, wanted, smallest, FrameSizing::Resize, remembered);
    if (!isVisible())
        show();
    followNewRows();
}

void LogWindow::closeEvent(QCloseEvent* event)
{
    // The program decides: its answer to this request hides the Log.
    event->ignore();
    // The same kind of event as Ctrl+L sends, so both ways of closing get their answer from the
    // program.
    m_events.push(logEvent(Event::Kind::ToggleLog));
}

void LogWindow::hideEvent(QHideEvent* event)
{
    // Hidden by the program (Ctrl+L, "Hide log"), not minimised by the window manager.
    if (!event->spontaneous() && m_saltDialog && m_saltDialog->isVisible()) {
        m_saltDialog->hide();
        m_saltDialogHidden = true;
    }
    QWidget::hideEvent(event);
}

void LogWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (std::exchange(m_saltDialogHidden, false) && m_saltDialog)
        m_saltDialog->show();
}

bool LogWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        pushCopy();
        return true;
    }
    if (watched == m_table->viewport() && event->type() == QEvent::Resize)
        fitAttackColumn();
    return QWidget::eventFilter(watched, event);
}

void LogWindow::keepCurrentIndex()
{
    // Qt 6.4's accessible table misbehaves without a current index; setting one selects nothing. It
    // is the newest row, which the table shows: a current row is scrolled to.
    if (m_model->rowCount() == 0 || m_table->currentIndex().isValid())
        return;
    // Moving the current index can scroll the table, which must not count as the player's
    // scrolling. With 12 rows, row 11 becomes current.
    m_updating = true;
    m_table->selectionModel()->setCurrentIndex(
        m_model->index(m_model->rowCount() - 1, 0), QItemSelectionModel::NoUpdate);
    m_updating = false;
}

// Called after an append, on showing and whenever the scroll range changes, because the bottom may
// move again once the table is laid out. The flag keeps the scrolling done here from switching
// m_following off on the way.
void LogWindow::followNewRows()
{
    if (!m_following)
        return;
    m_updating = true;
    m_table->scrollToBottom();
    m_updating = false;
}

int LogWindow::columnsWidth(int attackWidth) const
{
    if (m_model->columnCount() == 0)
        return 0;
    int width = 0;
    for (int column = 0; column < m_model->columnCount(); ++column)
        width += column == attackColumn ? attackWidth : m_table->columnWidth(column);
    const QMargins margins = layout()->contentsMargins();
    return width + m_table->verticalScrollBar()->sizeHint().width() + 2 * m_table->frameWidth()
        + margins.left() + margins.right();
}

void LogWindow::fitAttackColumn()
{
    if (m_model->columnCount() <= attackColumn)
        return;
    int others = 0;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (column != attackColumn)
            others += m_table->columnWidth(column);
    }
    m_table->setColumnWidth(attackColumn, std::max(m_attackWidth, m_table->viewport()->width() - others));
}

// Reports one row even when several are selected, or noRow when none is.
void LogWindow::pushSelection()
{
    if (m_updating)
        return;
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    // The details show the row last clicked, when it is among those selected.
    const QModelIndex current = m_table->currentIndex();
    // The current row may be unselected: with rows 3 and 7 selected, Ctrl+click on 7 deselects it
    // but leaves it current. Row 3, the first of those still selected, is then reported.
    const bool currentSelected
        = current.isValid() && m_table->selectionModel()->isRowSelected(current.row(), {});
    std::size_t row = noRow;
    if (currentSelected)
        row = static_cast<std::size_t>(current.row());
    else if (!rows.isEmpty())
        row = static_cast<std::size_t>(rows.front().row());
    m_events.push(logEvent(Event::Kind::SelectLogRow, row));
}

// Sends row numbers rather than text; with nothing selected the list is empty.
void LogWindow::pushCopy()
{
    Event event = logEvent(Event::Kind::CopyLogRows);
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        event.rows.push_back(static_cast<std::size_t>(index.row()));
    // The selection lists rows in its own order, so 7, 2, 5 is sent as 2, 5, 7, the order of the
    // table.
    std::sort(event.rows.begin(), event.rows.end());
    m_events.push(std::move(event));
}

void LogWindow::showRowMenu(const QPoint& position)
{
    const QModelIndex index = m_table->indexAt(position);
    if (!index.isValid())
        return;
    // A right click on a row not selected selects it first; the menu waits until the program has
    // taken that selection, and the input given after the click comes to the menu in its turn.
    const QPoint where = m_table->viewport()->mapToGlobal(position);
    m_events.runInTurn([log = QPointer<LogWindow>(this), row = index.row(), where] {
        if (log)
            log->openRowMenu(row, where);
    });
}

void LogWindow::openRowMenu(int row, const QPoint& where)
{
    if (!isVisible() || row >= m_model->rowCount())
        return;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (m_model->isVoided(row)) {
        menu->addAction(QStringLiteral("Restore roll"), this, [this, row] {
            m_events.pushCommand(logEvent(Event::Kind::RestoreLogRow, static_cast<std::size_t>(row)));
        });
    } else {
        const QString number = m_model->data(m_model->index(row, 0), Qt::DisplayRole).toString();
        menu->addAction(
            QStringLiteral("Void roll…"), this, [this, row, number] { askForVoidReason(row, number); });
    }
    menu->popup(where);
}

void LogWindow::askForVoidReason(int row, const QString& number)
{
    // Modal to the Log, and not waited on: the keys typed after the entry come to it in their turn.
    auto* dialog = new QInputDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Void roll"));
    dialog->setLabelText(QStringLiteral("Why is roll %1 void?").arg(number));
    dialog->setInputMode(QInputDialog::TextInput);
    QObject::connect(dialog, &QInputDialog::textValueSelected, this, [this, row](const QString& reason) {
        m_events.pushCommand(
            logEvent(Event::Kind::VoidLogRow, static_cast<std::size_t>(row), reason.toStdString()));
    });
    dialog->open();
}

void LogWindow::askForSave()
{
    if (std::string path = askForSavePath(); !path.empty())
        m_events.pushCommand(logEvent(Event::Kind::SaveLog, 0, std::move(path)));
}

std::string LogWindow::askForSavePath()
{
    QFileDialog dialog(this, QStringLiteral("Save log"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters { QStringLiteral("Keldra log, to open again (*.json)"),
        QStringLiteral("Spreadsheet (*.csv)"), QStringLiteral("Forum post (*.txt)") };
    const QStringList suffixes { QStringLiteral("json"), QStringLiteral("csv"), QStringLiteral("txt") };
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(suffixes.front());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        dialog.setDefaultSuffix(suffixes.value(static_cast<int>(filters.indexOf(filter)), suffixes.front()));
    });
    dialog.selectFile(QStringLiteral("keldra-log.json"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front().toStdString();
}

// An empty name means the player cancelled, and no event is sent.
void LogWindow::askForOpen()
{
    const QString file = QFileDialog::getOpenFileName(
        this, QStringLiteral("Open log"), QString(), QStringLiteral("Keldra log (*.json);;All files (*)"));
    if (!file.isEmpty())
        m_events.pushCommand(logEvent(Event::Kind::OpenLog, 0, file.toStdString()));
}

} // namespace keldra
