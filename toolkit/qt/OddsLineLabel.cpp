// SPDX-License-Identifier: MIT
#include "toolkit/qt/OddsLineLabel.h"

#include "toolkit/qt/OddsBarWidget.h"

#include <QPainter>

namespace keldra {

// Shows one odds line as a label: setLine() keeps the line and derives text, accessible words and
// weight from it, and paintEvent() reads the kept line to decide on the marker.
OddsLineLabel::OddsLineLabel(QWidget* parent)
    : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setIndent(rowTextIndent(*this));
}

void OddsLineLabel::setLine(const OddsLine& line)
{
    if (line == m_line)
        return;
    m_line = line;
    setText(QString::fromStdString(line.text));
    setAccessibleName(QString::fromStdString(line.spokenText));
    setAccessibleDescription(line.rolled ? QStringLiteral("Rolled") : QString());
    QFont weight = font();
    weight.setBold(line.rolled);
    setFont(weight);
}

void OddsLineLabel::paintEvent(QPaintEvent* event)
{
    // The text goes first; the marker is then drawn over it, in the indent the constructor set
    // aside.
    QLabel::paintEvent(event);
    if (!m_line.rolled)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    paintRolledMarker(painter, *this);
}

} // namespace keldra
