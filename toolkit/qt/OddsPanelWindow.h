// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/OddsFigures.h"

#include <QWidget>

#include <vector>

class QLabel;
class QVBoxLayout;

namespace keldra {

class EventQueue;
class OddsBarWidget;

// The odds panel: a small tool window titled "Odds" with a bar per result and a few lines. It never
// takes the keyboard focus, and its close box asks the program to close it, which ends nothing.
class OddsPanelWindow final : public QWidget {
public:
    explicit OddsPanelWindow(EventQueue&);

    void setFigures(const OddsFigures&);
    // Shows it beside `window` without activating it.
    void showBeside(const QWidget& window);

protected:
    void closeEvent(QCloseEvent*) override;

private:
    void rebuild(const OddsFigures&);
    QLabel* addLabel(const std::string& text, bool bold);

    EventQueue& m_events;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_content = nullptr;
    OddsFigures m_figures;
    // In the order of the figures, so that an update of equal shape only changes texts and lengths.
    QLabel* m_title = nullptr;
    std::vector<QLabel*> m_headings;
    std::vector<OddsBarWidget*> m_bars;
    std::vector<QLabel*> m_lines;
};

} // namespace keldra
