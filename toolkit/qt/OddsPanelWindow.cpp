// SPDX-License-Identifier: MIT
#include "toolkit/qt/OddsPanelWindow.h"

#include "toolkit/DiceEntry.h"
#include "toolkit/qt/EventQueue.h"
#include "toolkit/qt/OddsBarWidget.h"
#include "toolkit/qt/OddsLineLabel.h"
#include "toolkit/qt/ToolWindowFrame.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace keldra {

namespace {

// A small window that belongs with the others: no task-bar entry, no focus, only a close box.
constexpr Qt::WindowFlags panelFlags = Qt::Tool | Qt::WindowDoesNotAcceptFocus | Qt::CustomizeWindowHint
    | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

QString toQString(const std::string& text) { return QString::fromStdString(text); }

// Equal shape: the same sections with as many bars, lines and legends, so the widgets can stay.
bool sameShape(const OddsFigures& left, const OddsFigures& right)
{
    if (left.sections.size() != right.sections.size() || left.legend.empty() != right.legend.empty())
        return false;
    for (std::size_t index = 0; index < left.sections.size(); ++index) {
        const OddsSection& one = left.sections[index];
        const OddsSection& other = right.sections[index];
        if (one.bars.size() != other.bars.size() || one.lines.size() != other.lines.size()
            || one.legend.empty() != other.legend.empty())
            return false;
    }
    return true;
}

} // namespace

OddsPanelWindow::OddsPanelWindow(EventQueue& events)
    : QWidget(nullptr, panelFlags)
    , m_events(events)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("oddsPanel"));
    setWindowTitle(QStringLiteral("Odds"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // The window fits its figures: a torpedo salvo has more bars than a gun.
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    rebuild(m_figures);
    m_diceSource = new QLabel(QString::fromUtf8(diceSourceText(DiceSource::Keldra)), this);
    m_diceSource->setObjectName(QStringLiteral("oddsDiceSource"));
    m_layout->addWidget(m_diceSource);
}

void OddsPanelWindow::setDiceSource(const QString& text) { m_diceSource->setText(text); }

void OddsPanelWindow::setFigures(const OddsFigures& figures)
{
    if (!m_content || !sameShape(figures, m_figures)) {
        rebuild(figures);
        return;
    }
    m_figures = figures;
    m_title->setText(toQString(figures.title));
    if (m_legend != nullptr)
        m_legend->setText(toQString(figures.legend));
    std::size_t bar = 0;
    std::size_t line = 0;
    for (std::size_t index = 0; index < figures.sections.size(); ++index) {
        const OddsSection& section = figures.sections[index];
        m_headings[index]->setText(toQString(section.heading));
        if (m_sectionLegends[index] != nullptr)
            m_sectionLegends[index]->setText(toQString(section.legend));
        for (const OddsBar& each : section.bars)
            m_bars[bar++]->setBar(each);
        for (const OddsLine& each : section.lines)
            m_lines[line++]->setLine(each);
    }
}

void OddsPanelWindow::showBeside(QWidget& window)
{
    if (m_beside != &window) {
        if (m_beside)
            m_beside->removeEventFilter(this);
        m_beside = &window;
        window.installEventFilter(this);
    }
    adjustSize();
    placeBeside(window);
    show();
}

void OddsPanelWindow::placeBeside(const QWidget& window)
{
    // The panel keeps its own place beside the window; the other tool windows move off it.
    keldra::placeBeside(*this, window, {}, size(), size(), FrameSizing::KeepSize);
}

void OddsPanelWindow::placeAgain()
{
    if (!m_beside)
        return;
    placeBeside(*m_beside);
    if (m_placed)
        m_placed();
}

bool OddsPanelWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The player moved the window: the panel goes along rather than end up under it.
    if (watched == m_beside && event->type() == QEvent::Move && isVisible())
        placeAgain();
    return QWidget::eventFilter(watched, event);
}

void OddsPanelWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Grown or shrunk with its figures: a panel left of the window keeps its right edge beside it.
    if (isVisible())
        placeAgain();
}

void OddsPanelWindow::closeEvent(QCloseEvent* event)
{
    // The program decides: its answer to this request hides the panel.
    event->ignore();
    m_events.push(Event { Event::Kind::ToggleOdds, ControlId {}, WindowId {} });
}

void OddsPanelWindow::rebuild(const OddsFigures& figures)
{
    m_figures = figures;
    delete m_content;
    m_content = new QWidget(this);
    m_content->setFocusPolicy(Qt::NoFocus);
    auto* rows = new QVBoxLayout(m_content);
    rows->setContentsMargins(0, 0, 0, 0);
    m_headings.clear();
    m_sectionLegends.clear();
    m_bars.clear();
    m_lines.clear();
    m_title = addLabel(figures.title, true);
    m_legend = figures.legend.empty() ? nullptr : addLabel(figures.legend, false);
    for (const OddsSection& section : figures.sections) {
        rows->addSpacing(fontMetrics().height() / 2);
        m_headings.push_back(addLabel(section.heading, true));
        m_sectionLegends.push_back(section.legend.empty() ? nullptr : addLabel(section.legend, false));
        for (const OddsBar& bar : section.bars) {
            auto* widget = new OddsBarWidget(m_content);
            widget->setBar(bar);
            rows->addWidget(widget);
            m_bars.push_back(widget);
        }
        for (const OddsLine& line : section.lines) {
            auto* label = new OddsLineLabel(m_content);
            label->setLine(line);
            rows->addWidget(label);
            m_lines.push_back(label);
        }
    }
    // Above the dice source, which stays, and is read after the figures too.
    m_layout->insertWidget(0, m_content);
    if (m_diceSource != nullptr)
        m_diceSource->raise();
}

QLabel* OddsPanelWindow::addLabel(const std::string& text, bool bold)
{
    auto* label = new QLabel(toQString(text), m_content);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    m_content->layout()->addWidget(label);
    return label;
}

} // namespace keldra
