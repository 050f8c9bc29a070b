// SPDX-License-Identifier: MIT
#include "toolkit/qt/ComboBoxAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace keldra {

// Presents a combo box to accessibility clients: its name and value, whether its list is open, and
// the list's view as its one child. The factory at the end builds the object, and comboBox() hands
// the widget to the other methods. Nothing is cached, so every query reads the box as it is then.
ComboBoxAccessible::ComboBoxAccessible(QComboBox* comboBox)
    : QAccessibleWidget(comboBox, QAccessible::ComboBox)
{
}

// The cast holds because the constructor takes only a QComboBox.
QComboBox* ComboBoxAccessible::comboBox() const { return static_cast<QComboBox*>(widget()); }

QString ComboBoxAccessible::text(QAccessible::Text kind) const
{
    switch (kind) {
    case QAccessible::Name: {
        const QString name = QAccessibleWidget::text(kind);
        // With no name set and "Red" selected, Name and Value both give "Red".
        return name.isEmpty() ? comboBox()->currentText() : name;
    }
    case QAccessible::Value:
        return comboBox()->currentText();
    case QAccessible::Description:
    case QAccessible::Help:
    case QAccessible::Accelerator:
    case QAccessible::DebugDescription:
    case QAccessible::UserText:
        return QAccessibleWidget::text(kind);
    }
    // Values above UserText are valid kinds too; they match no case and end up here.
    return QAccessibleWidget::text(kind);
}

QAccessible::State ComboBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = comboBox()->view()->isVisible();
    return state;
}

int ComboBoxAccessible::childCount() const { return 1; }

QAccessibleInterface* ComboBoxAccessible::child(int index) const
{
    return index == 0 ? QAccessible::queryAccessibleInterface(comboBox()->view()) : nullptr;
}

int ComboBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Must mirror child(): the view is index 0, and null or any other object gives -1.
    return child != nullptr && child->object() == comboBox()->view() ? 0 : -1;
}

QStringList ComboBoxAccessible::actionNames() const
{
    return QAccessibleWidget::actionNames() << showMenuAction() << pressAction();
}

void ComboBoxAccessible::doAction(const QString& actionName)
{
    // Both names share one toggle, so either closes a list that is open.
    if (actionName != showMenuAction() && actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // Opening and closing the list is what a click on the box does; choosing an item in it raises
    // the control's event as a choice by mouse would.
    if (comboBox()->view()->isVisible())
        comboBox()->hidePopup();
    else
        comboBox()->showPopup();
}

QAccessibleInterface* comboBoxAccessibleFactory(const QString& className, QObject* object)
{
    // Qt asks again with each base class's name, so subclasses can match here too.
    if (className != QLatin1String("QComboBox"))
        return nullptr;
    auto* comboBox = qobject_cast<QComboBox*>(object);
    return comboBox != nullptr ? new ComboBoxAccessible(comboBox) : nullptr;
}

} // namespace keldra
