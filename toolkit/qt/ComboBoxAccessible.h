// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace keldra {

// What assistive technology sees of a combo box: named by its accessible name (the caption of its
// label), with the selected item as its value and the drop-down list as its one child. Qt's own
// interface on Linux answers the name with the selected item and ignores the accessible name, so a
// screen reader would say "0" for "FirePower Rating". Like GTK's, this one falls back to the
// selected item only when the box has no name.
class ComboBoxAccessible final : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QComboBox*);

    QString text(QAccessible::Text) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface*) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QComboBox* comboBox() const;
};

// For QAccessible::installFactory: a ComboBoxAccessible for every combo box, nothing for the rest.
QAccessibleInterface* comboBoxAccessibleFactory(const QString& className, QObject*);

} // namespace keldra
