// SPDX-License-Identifier: MIT
#include "toolkit/qt/ToolkitWindow.h"

#include "toolkit/qt/EventQueue.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>

#include <algorithm>

namespace keldra {

namespace {

// A title bar with the system menu and the close box, and nothing to minimize or maximize.
constexpr Qt::WindowFlags decoratedWindow = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
    | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

bool isCloseKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return event.key() == Qt::Key_F4 && modifiers == Qt::AltModifier;
}

} // namespace

ToolkitWindow::ToolkitWindow(WindowId id, EventQueue& events)
    : QWidget(nullptr, decoratedWindow)
    , m_id(id)
    , m_events(events)
{
    setObjectName(QStringLiteral("window%1").arg(toInt(id)));
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    // The window itself holds the focus when no control does; a click on its face takes none.
    setFocusPolicy(Qt::NoFocus);
}

void ToolkitWindow::addTabStop(QWidget* control)
{
    m_tabStops.push_back(control);
    control->installEventFilter(this);
}

void ToolkitWindow::showActive()
{
    // Done before showing too: on activation Qt focuses the window's remembered focus widget, and
    // this makes that the window itself instead of the control focused when it was last hidden.
    setFocus(Qt::ActiveWindowFocusReason);
    show();
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void ToolkitWindow::moveFocus(FocusDirection direction)
{
    const auto stopCount = static_cast<std::ptrdiff_t>(m_tabStops.size());
    if (stopCount == 0)
        return;
    const auto found = std::find(m_tabStops.begin(), m_tabStops.end(), focusWidget());
    // With no control focused, start just outside the list so the first step lands on an end.
    std::ptrdiff_t index = found != m_tabStops.end() ? found - m_tabStops.begin() : -1;
    if (index < 0 && direction == FocusDirection::Previous)
        index = stopCount;
    const std::ptrdiff_t step = direction == FocusDirection::Next ? 1 : -1;
    for (std::ptrdiff_t tried = 0; tried < stopCount; ++tried) {
        index = ((index + step) % stopCount + stopCount) % stopCount;
        QWidget* candidate = m_tabStops[static_cast<std::size_t>(index)];
        if (candidate->isEnabled()) {
            const auto reason
                = direction == FocusDirection::Next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
            candidate->setFocus(reason);
            return;
        }
    }
}

void ToolkitWindow::closeEvent(QCloseEvent* event)
{
    // The program decides when windows go: it ends through shutdown(), which deletes them.
    event->ignore();
    requestClose();
}

bool ToolkitWindow::focusNextPrevChild(bool next)
{
    // Qt also calls this when the focused control is disabled; the same order applies then.
    moveFocus(next ? FocusDirection::Next : FocusDirection::Previous);
    return true;
}

void ToolkitWindow::keyPressEvent(QKeyEvent* event)
{
    if (!handleKey(*event))
        QWidget::keyPressEvent(event);
}

bool ToolkitWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto& key = *static_cast<QKeyEvent*>(event);
    // A combo box's open list, which has the keyboard to itself and takes F4 with any modifier to
    // close just the list: Alt+F4 closes the window as it does everywhere else, the list with it.
    if (auto* list = qobject_cast<QAbstractItemView*>(watched)) {
        if (!isCloseKey(key))
            return QWidget::eventFilter(watched, event);
        for (QWidget* widget = list; widget != nullptr; widget = widget->parentWidget()) {
            if (auto* comboBox = qobject_cast<QComboBox*>(widget)) {
                comboBox->hidePopup();
                break;
            }
        }
        requestClose();
        return true;
    }
    // Seen before the control's own handling, which for some controls would consume Tab.
    if (handleKey(key))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool ToolkitWindow::handleKey(const QKeyEvent& event)
{
    if (isCloseKey(event)) {
        // Window managers usually take Alt+F4 themselves and send a close request; without one
        // the key reaches the window, and it means the same.
        requestClose();
        return true;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (event.key() == Qt::Key_Backtab || (event.key() == Qt::Key_Tab && (modifiers & Qt::ShiftModifier))) {
        moveFocus(FocusDirection::Previous);
        return true;
    }
    if (event.key() == Qt::Key_Tab) {
        moveFocus(FocusDirection::Next);
        return true;
    }
    return false;
}

void ToolkitWindow::requestClose() { m_events.push(Event { Event::Kind::Close, ControlId {}, m_id }); }

} // namespace keldra
