// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/OddsFigures.h"

#include <QWidget>

namespace keldra {

// One bar of the odds panel, drawn by hand so that it stays sharp at any scale: the result's name,
// a bar as long as its chance and the chance in figures; the rolled result with a marker. A screen
// reader reads "Damage level 3: 27.8 %", and "Rolled" for the marked one.
class OddsBarWidget final : public QWidget {
public:
    explicit OddsBarWidget(QWidget* parent);

    void setBar(const OddsBar&);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int nameWidth() const;
    int percentWidth() const;

    OddsBar m_bar;
};

} // namespace keldra
