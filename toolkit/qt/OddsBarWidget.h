// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/OddsFigures.h"

#include <QWidget>

class QPainter;

namespace keldra {

// The small triangle at the left of a row of the panel that points at a rolled result, besides its
// colour or weight, for eyes that miss those. Drawn in the painter's pen colour.
void paintRolledMarker(QPainter&, const QWidget& row);
// Where the text of a row starts, after the marker's room, so that the bars' names and the lines
// under them line up.
int rowTextIndent(const QWidget& row);

// One bar of the odds panel, drawn by hand so that it stays sharp at any scale: the result's name,
// a bar as long as its chance and the chance in figures; the rolled result with a marker. A screen
// reader reads "Damage level 3: 27.8 %" ("Hits 5: less than 0.1 %"), and "Rolled" for the marked
// one.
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
