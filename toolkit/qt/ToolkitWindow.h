// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Ids.h"

#include <QWidget>

#include <vector>

namespace keldra {

class EventQueue;

enum class FocusDirection { Next, Previous };

// One of the program's top-level windows: a fixed client area whose controls are its children.
// It turns every way of closing it into a Close event and moves the focus on Tab and Shift+Tab
// through its controls in creation order, rather than along Qt's own focus chain, which would list
// only the checked option button of a group and would not follow a window without layouts.
class ToolkitWindow final : public QWidget {
public:
    ToolkitWindow(WindowId, EventQueue&);

    WindowId id() const { return m_id; }

    // Makes `control` the next stop of the Tab order and lets the window see its keys.
    void addTabStop(QWidget* control);
    const std::vector<QWidget*>& tabStops() const { return m_tabStops; }

    // Shows the window as the active one with the focus on the window itself, so that the first
    // Tab goes to the first control rather than Qt focusing one on activation.
    void showActive();

    // Focuses the next or previous enabled tab stop after the focused one, wrapping around. With
    // no control focused it focuses the first or the last.
    void moveFocus(FocusDirection);

protected:
    void closeEvent(QCloseEvent*) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent*) override;
    bool eventFilter(QObject* watched, QEvent*) override;

private:
    // True when the key was one the window handles itself (Tab, Shift+Tab, Alt+F4).
    bool handleKey(const QKeyEvent&);
    void requestClose();

    WindowId m_id;
    EventQueue& m_events;
    std::vector<QWidget*> m_tabStops;
};

} // namespace keldra
