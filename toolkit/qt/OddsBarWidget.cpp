// SPDX-License-Identifier: MIT
#include "toolkit/qt/OddsBarWidget.h"

#include <QPainter>
#include <QPainterPath>

namespace keldra {

namespace {

QString toQString(const std::string& text) { return QString::fromStdString(text); }

constexpr int padding = 4;
constexpr int barLengthPx = 130;
constexpr int fullLength = 1000; // tenths of a percent

// The widest name and figure, so that the bars of a panel line up.
const QString widestName = QStringLiteral("Damage level 0");
const QString widestPercent = QStringLiteral("100.0 %");

} // namespace

OddsBarWidget::OddsBarWidget(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void OddsBarWidget::setBar(const OddsBar& bar)
{
    if (bar == m_bar)
        return;
    m_bar = bar;
    setAccessibleName(toQString(bar.name + ": " + bar.percent));
    setAccessibleDescription(bar.rolled ? QStringLiteral("Rolled") : QString());
    update();
}

int OddsBarWidget::nameWidth() const
{
    QFont bold = font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(widestName) + 3 * padding + fontMetrics().height() / 2;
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
    const qreal markerSize = fontMetrics().height() / 2.0;

    QFont nameFont = font();
    nameFont.setBold(m_bar.rolled);
    if (m_bar.rolled) {
        // A small triangle pointing at the rolled bar, besides the colour, for eyes that miss colour.
        QPainterPath marker;
        const qreal middle = rowHeight / 2.0;
        marker.moveTo(padding, middle - markerSize / 2.0);
        marker.lineTo(padding + markerSize * 0.8, middle);
        marker.lineTo(padding, middle + markerSize / 2.0);
        marker.closeSubpath();
        painter.fillPath(marker, colours.color(QPalette::WindowText));
    }
    painter.setFont(nameFont);
    painter.setPen(colours.color(QPalette::WindowText));
    const QRectF nameBox(padding * 2 + markerSize, 0, nameWidth() - padding * 2 - markerSize, rowHeight);
    painter.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, toQString(m_bar.name));

    const qreal trackLeft = nameWidth();
    const qreal trackWidth = width() - nameWidth() - percentWidth();
    const QRectF track(trackLeft, padding, trackWidth, rowHeight - 2 * padding);
    painter.fillRect(track, colours.color(QPalette::Base));
    const QColor fill = m_bar.rolled ? QColor(196, 64, 32) : colours.color(QPalette::Highlight);
    painter.fillRect(
        QRectF(track.left(), track.top(), track.width() * m_bar.tenthsOfPercent / fullLength, track.height()),
        fill);
    painter.setPen(QPen(colours.color(QPalette::Mid), 1.0));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawRect(track);

    painter.setFont(font());
    painter.setPen(colours.color(QPalette::WindowText));
    const QRectF percentBox(width() - percentWidth(), 0, percentWidth() - padding, rowHeight);
    painter.drawText(percentBox, Qt::AlignRight | Qt::AlignVCenter, toQString(m_bar.percent));
}

} // namespace keldra
