// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

namespace keldra {

// The application's style: the desktop's own, with the few measures that decide how much of a
// control is left for its text set to those of the classic dialog controls the layouts were
// measured with (the check mark and option indicators and the space after them, a combo box's
// frame and arrow), so that every caption and list item fits the box the layout gives it. It draws
// nothing itself. One instance serves every control: a style set on a single widget makes a combo
// box build its list at once.
class ToolkitStyle final : public QProxyStyle {
public:
    // Without a base style a proxy set as the application's style takes the desktop's.
    ToolkitStyle() = default;

    int styleHint(StyleHint, const QStyleOption* = nullptr, const QWidget* = nullptr,
        QStyleHintReturn* = nullptr) const override;
    int pixelMetric(PixelMetric, const QStyleOption* = nullptr, const QWidget* = nullptr) const override;
    QRect subControlRect(
        ComplexControl, const QStyleOptionComplex*, SubControl, const QWidget*) const override;
};

} // namespace keldra
