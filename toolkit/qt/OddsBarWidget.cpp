// SPDX-License-Identifier: MIT
#include "toolkit/qt/OddsBarWidget.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace keldra {

namespace {

QString toQString(const std::string& text) { return QString::fromStdString(text); }

constexpr int padding = 4;
// The length sizeHint asks for; when painted, the bar takes whatever width the row has left.
constexpr int barLengthPx = 130;
constexpr int fullLength = 1000; // tenths of a percent
constexpr qreal minimumFillPx = 2.0;

// The widest name and figure, so that the bars of a panel line up.
const QString widestName = QStringLiteral("Damage level 0");
const QString widestPercent = QStringLiteral("> 99.9 %");

} // namespace

// A triangle pointing right, sized by the row's font and filled with the painter's pen colour, so
// the caller sets the pen first. In a row 24 high with a font height of 16 its corners are (4, 8),
// (10.4, 12) and (4, 16).
void paintRolledMarker(QPainter& painter, const QWidget& row)
{
    const qreal left = padding;
    const qreal middle = row.height() / 2.0;
    const qreal size = row.fontMetrics().height() / 2.0;
    QPainterPath marker;
    marker.moveTo(left, middle - size / 2.0);
    marker.lineTo(left + size * 0.8, middle);
    marker.lineTo(left, middle + size / 2.0);
    marker.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(marker, painter.pen().color());
    painter.restore();
}

OddsBarWidget::OddsBarWidget(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // The height stays at the size hint, while the width may grow or shrink with the panel.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// An unchanged bar returns early, sparing a repaint and accessibility updates. The description
// says in words what the marker, bold name and fill colour show to the eye.
void OddsBarWidget::setBar(const OddsBar& bar)
{
    if (bar == m_bar)
        return;
    m_bar = bar;
    setAccessibleName(toQString(bar.name + ": " + bar.spokenPercent));
    setAccessibleDescription(bar.rolled ? QStringLiteral("Rolled") : QString());
    update();
}

// Room for the marker, kept whether or not it is drawn, so that a name doesn't shift when its row
// is rolled. A font height of 16 gives 4 * 2 + 8 = 16.
int rowTextIndent(const QWidget& row) { return padding * 2 + row.fontMetrics().height() / 2; }

int OddsBarWidget::nameWidth() const
{
    QFont bold = font();
    // Measured in bold because a rolled name is painted so; the column then fits both and the bars
    // stay lined up.
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(widestName) + padding + rowTextIndent(*this);
}

int OddsBarWidget::percentWidth() const
{
    return fontMetrics().horizontalAdvance(widestPercent) + 2 * padding;
}

QSize OddsBarWidget::sizeHint() const
{
    return { nameWidth() + barLengthPx + percentWidth(), fontMetrics().height() + 2 * padding };
}

void OddsBarWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colours = palette();
    const qreal rowHeight = height();

    QFont nameFont = font();
    nameFont.setBold(m_bar.rolled);
    painter.setPen(colours.color(QPalette::WindowText));
    // After setPen, since the marker takes its colour from the pen.
    if (m_bar.rolled)
        paintRolledMarker(painter, *this);
    painter.setFont(nameFont);
    const qreal indent = rowTextIndent(*this);
    const QRectF nameBox(indent, 0, nameWidth() - indent, rowHeight);
    painter.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, toQString(m_bar.name));

    const qreal trackLeft = nameWidth();
    // At the hinted width this comes to barLengthPx.
    const qreal trackWidth = width() - nameWidth() - percentWidth();
    const QRectF track(trackLeft, padding, trackWidth, rowHeight - 2 * padding);
    painter.fillRect(track, colours.color(QPalette::Base));
    const QColor fill = m_bar.rolled ? QColor(196, 64, 32) : colours.color(QPalette::Highlight);
    // A result that can happen keeps a sliver however rare it is: only "0 %" draws nothing.
    const qreal fillWidth = m_bar.tenthsOfPercent == 0
        ? 0.0
        : std::max(minimumFillPx, track.width() * m_bar.tenthsOfPercent / fullLength);
    painter.fillRect(QRectF(track.left(), track.top(), fillWidth, track.height()), fill);
    painter.setPen(QPen(colours.color(QPalette::Mid), 1.0));
    // Keeps the one-pixel outline crisp. It is drawn after the fill, which would otherwise cover
    // its edge.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawRect(track);

    // Back from the possibly bold name font to the one percentWidth measured with.
    painter.setFont(font());
    painter.setPen(colours.color(QPalette::WindowText));
    const QRectF percentBox(width() - percentWidth(), 0, percentWidth() - padding, rowHeight);
    painter.drawText(percentBox, Qt::AlignRight | Qt::AlignVCenter, toQString(m_bar.percent));
}

} // namespace keldra
