// SPDX-License-Identifier: MIT
#include "toolkit/qt/ComboListStyle.h"

#include <QApplication>
#include <QStyleFactory>

namespace keldra {

// A fresh instance of the application's style: a proxy owns its base style.
ComboListStyle::ComboListStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
}

int ComboListStyle::styleHint(
    StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const
{
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace keldra
