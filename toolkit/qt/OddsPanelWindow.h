// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/OddsFigures.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace keldra {

class EventQueue;
class OddsBarWidget;
class OddsLineLabel;

// The odds panel: a small tool window titled "Odds" with a bar per result and a few lines. It never
// takes the keyboard focus, and its close box asks the program to close it, which ends nothing.
class OddsPanelWindow final : public QWidget {
public:
    explicit OddsPanelWindow(EventQueue&);

    void setFigures(const OddsFigures&);
    // "Keldra rolls the dice" or "I roll my own dice", under the figures.
    void setDiceSource(const QString&);
    // Shows it beside `window` without activating it, and keeps it there when the window moves
    // or the panel changes size, until it is shown beside another.
    void showBeside(QWidget& window);
    // Called when it has moved with its window or changed size, so that the other tool windows
    // can keep clear of it.
    // Beside its window again, as when it moved.
    void placeAgain();
    void setOnPlaced(std::function<void()> placed) { m_placed = std::move(placed); }

protected:
    void closeEvent(QCloseEvent*) override;
    bool eventFilter(QObject* watched, QEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void rebuild(const OddsFigures&);
    QLabel* addLabel(const std::string& text, bool bold);
    void placeBeside(const QWidget& window);

    EventQueue& m_events;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_content = nullptr;
    QLabel* m_diceSource = nullptr;
    OddsFigures m_figures;
    // In the order of the figures, so that an update of equal shape only changes texts and lengths.
    QLabel* m_title = nullptr;
    QLabel* m_legend = nullptr;
    std::vector<QLabel*> m_headings;
    // One a section, null where a section has none.
    std::vector<QLabel*> m_sectionLegends;
    std::vector<OddsBarWidget*> m_bars;
    std::vector<OddsLineLabel*> m_lines;
    // The window it stands beside; cleared if that window goes.
    QPointer<QWidget> m_beside;
    std::function<void()> m_placed;
};

} // namespace keldra
