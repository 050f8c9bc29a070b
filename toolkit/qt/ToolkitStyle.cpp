// SPDX-License-Identifier: MIT
#include "toolkit/qt/ToolkitStyle.h"

#include <QStyleOptionComboBox>

namespace keldra {

namespace {

// In the layouts' pixels, which Qt scales with the screen like every other length: the check mark
// and option indicators of the classic controls, the gap between indicator and caption, a combo
// box's frame and the width of its arrow button.
constexpr int indicatorSize = 13;
constexpr int indicatorSpacing = 3;
constexpr int comboFrame = 2;
constexpr int comboArrowWidth = 16;

} // namespace

int ToolkitStyle::styleHint(
    StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const
{
    // A combo box drops its list below the box rather than over it. Styles that lay the list over
    // the box (Fusion does) ignore the number of visible items, and that number is how a combo box
    // keeps to the height it was given with its list open.
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int ToolkitStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return indicatorSize;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        return indicatorSpacing;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect ToolkitStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
    SubControl subControl, const QWidget* widget) const
{
    const auto* comboBox = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (control != CC_ComboBox || comboBox == nullptr || comboBox->editable
        || (subControl != SC_ComboBoxArrow && subControl != SC_ComboBoxEditField))
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const QRect frame = option->rect;
    const QRect inside = frame.adjusted(comboFrame, comboFrame, -comboFrame, -comboFrame);
    QRect rect = subControl == SC_ComboBoxArrow
        ? QRect(inside.right() + 1 - comboArrowWidth, frame.top(), comboArrowWidth, frame.height())
        : QRect(inside.left(), inside.top(), inside.width() - comboArrowWidth, inside.height());
    return visualRect(option->direction, frame, rect);
}

} // namespace keldra
