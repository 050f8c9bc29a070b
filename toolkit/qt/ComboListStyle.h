// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

namespace keldra {

// The platform's style, except that a combo box drops its list below the box rather than over it.
// Styles that lay the list over the box (Fusion does) ignore the number of visible items, and that
// number is how a combo box keeps to the height it was given with its list open.
class ComboListStyle final : public QProxyStyle {
public:
    ComboListStyle();

    int styleHint(StyleHint, const QStyleOption* = nullptr, const QWidget* = nullptr,
        QStyleHintReturn* = nullptr) const override;
};

} // namespace keldra
