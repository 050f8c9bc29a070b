// SPDX-License-Identifier: MIT
#include "Icon.h"

#include "Palette.h"

#include <QLinearGradient>
#include <QPainter>

#include <array>
#include <charconv>
#include <span>
#include <string_view>

namespace keldra::assetgen {

namespace {

// Everything is laid out on a 64 x 64 grid.
constexpr double grid = 64.0;
// The inset of 2 leaves room for the outline: half of its 1.5 width falls outside the rectangle
// and reaches out to 1.25 on the grid, so the picture's edge does not cut it.
constexpr QRectF badge { 2.0, 2.0, 60.0, 60.0 };
constexpr double badgeRadius = 12.0;
constexpr double horizonStop = 0.52; // of the badge's height
constexpr QRgb badgeEdge = 0xff1d2630;

struct GradientStop {
    double at = 0.0;
    QRgb colour = 0;
};
constexpr std::array backdrop { GradientStop { 0.0, palette::skyTop },
    GradientStop { horizonStop, palette::skyHorizon }, GradientStop { horizonStop, palette::seaHorizon },
    GradientStop { 1.0, palette::seaNear } };

// The ship, simplified until it still reads at 16 pixels: hull, bridge, funnel, mast, two turrets.
constexpr std::array<QPointF, 6> hull { { { 6.0, 27.5 }, { 10.0, 35.0 }, { 49.0, 35.0 }, { 52.0, 30.5 },
    { 30.0, 30.5 }, { 14.0, 29.5 } } };
constexpr std::array<QPointF, 6> bridge { { { 20.0, 30.0 }, { 20.5, 24.0 }, { 22.0, 21.5 }, { 27.0, 21.5 },
    { 27.5, 24.0 }, { 28.0, 30.0 } } };
constexpr std::array<QPointF, 4> funnel { { { 30.0, 31.0 }, { 31.0, 22.5 }, { 35.5, 22.5 },
    { 35.0, 31.0 } } };
constexpr std::array<QPointF, 4> mast { { { 23.6, 22.0 }, { 24.2, 13.0 }, { 25.2, 13.0 }, { 25.4, 22.0 } } };
constexpr std::array<QPointF, 4> foreTurret { { { 12.0, 29.8 }, { 12.8, 26.5 }, { 18.5, 26.5 },
    { 19.2, 29.8 } } };
constexpr std::array<QPointF, 4> foreGuns { { { 6.5, 27.4 }, { 13.0, 27.4 }, { 13.0, 28.4 },
    { 6.5, 28.4 } } };
constexpr std::array<QPointF, 4> afterTurret { { { 39.0, 31.0 }, { 39.8, 27.6 }, { 45.5, 27.6 },
    { 46.2, 31.0 } } };
constexpr std::array<QPointF, 4> afterGuns { { { 45.0, 28.6 }, { 52.5, 28.6 }, { 52.5, 29.6 },
    { 45.0, 29.6 } } };
constexpr std::array<std::span<const QPointF>, 8> ship { hull, bridge, funnel, mast, foreTurret, foreGuns,
    afterTurret, afterGuns };

// The die, tipped a little as if just thrown, showing three.
constexpr QPointF dieCentre { 45.0, 45.5 };
constexpr double dieSize = 26.0;
constexpr double dieRadius = 5.5;
// Negative turns it anticlockwise, since y points down in both Qt and SVG. Tipped like this the
// die reaches about 14.4 from its centre, to x 59.4 and y 59.9, still within the badge, which ends
// at 62.
constexpr double dieTiltDegrees = -12.0;
constexpr double pipRadius = 3.0;
// Offsets from the die's centre, so they hold only inside the die's own moved and turned
// coordinates.
constexpr std::array<QPointF, 3> pips { { { -6.5, -6.5 }, { 0.0, 0.0 }, { 6.5, 6.5 } } };

QColor opaque(QRgb rgb) { return palette::colour(rgb); }

// Shortest exact form, and never a decimal comma whatever the locale.
std::string number(double value)
{
    // The shortest form of a double takes at most 24 characters, so the conversion cannot run out
    // of room here.
    std::array<char, 32> text {};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

// The name has the form #rrggbb, without alpha: badgeEdge becomes #1d2630.
std::string hex(QRgb rgb) { return QColor::fromRgb(rgb).name().toStdString(); }

// Built by appending only: GCC 12 warns falsely (-Wrestrict) about "literal" + std::string.
std::string attribute(std::string_view name, std::string_view value)
{
    // The leading space lets a call follow the element's name or another attribute directly. The
    // value goes in unescaped, so it must hold no double quote, ampersand or angle bracket.
    std::string text(" ");
    text.append(name);
    text.append("=\"");
    text.append(value);
    text.push_back('"');
    return text;
}

std::string svgPoints(std::span<const QPointF> points)
{
    std::string text;
    for (const QPointF& point : points) {
        if (!text.empty())
            text.push_back(' ');
        text.append(number(point.x()));
        text.push_back(',');
        text.append(number(point.y()));
    }
    return text;
}

// Divides the brightness of the die's red by 1.7. Both drawings take the outline from here, so it
// follows a change of redDie.
QRgb dieEdge() { return QColor::fromRgb(palette::redDie).darker(170).rgb(); }

} // namespace

// Scales the painter once, so that all the drawing after it is in grid units. The size must be
// above 0: a QImage without pixels is null and cannot be painted on.
QImage paintIcon(int size)
{
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, and nothing later paints those outside the
    // rounded corners.
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pens scale too: at 16 pixels the factor is 0.25 and a 1.5 outline comes out 0.375 pixels
    // wide.
    painter.scale(size / grid, size / grid);

    QLinearGradient fill(0.0, badge.top(), 0.0, badge.bottom());
    for (const GradientStop& stop : backdrop)
        fill.setColorAt(stop.at, opaque(stop.colour));
    painter.setBrush(fill);
    painter.setPen(QPen(opaque(badgeEdge), 1.5));
    painter.drawRoundedRect(badge, badgeRadius, badgeRadius);

    // The badge's outline pen would otherwise still be set and thicken every piece of the ship.
    painter.setPen(Qt::NoPen);
    painter.setBrush(opaque(palette::silhouette));
    for (const std::span<const QPointF> piece : ship)
        painter.drawPolygon(piece.data(), static_cast<int>(piece.size()));

    // The move has to come before the turn, so that the die turns about its own centre and not
    // about the grid's corner.
    painter.translate(dieCentre);
    painter.rotate(dieTiltDegrees);
    painter.setBrush(opaque(palette::redDie));
    painter.setPen(QPen(opaque(dieEdge()), 1.5));
    painter.drawRoundedRect(QRectF(-dieSize / 2.0, -dieSize / 2.0, dieSize, dieSize), dieRadius, dieRadius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(opaque(palette::pip));
    for (const QPointF& pip : pips)
        painter.drawEllipse(pip, pipRadius, pipRadius);
    // Ends the painting while the image is still ours, so no painter is active on it when it is
    // returned.
    painter.end();
    return icon;
}

std::string iconSvg()
{
    const std::string size = number(grid);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"";
    svg += attribute("width", size);
    svg += attribute("height", size);
    svg += attribute("viewBox", "0 0 " + size + " " + size);
    // With no gradientUnits given, SVG measures these 0 to 1 coordinates against the box of the
    // filled shape, which suits stops given as shares of the badge's height.
    svg += ">\n  <defs>\n    <linearGradient id=\"backdrop\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n";
    for (const GradientStop& stop : backdrop) {
        svg += "      <stop";
        svg += attribute("offset", number(stop.at));
        svg += attribute("stop-color", hex(stop.colour));
        svg += "/>\n";
    }
    svg += "    </linearGradient>\n  </defs>\n  <rect";
    svg += attribute("x", number(badge.x()));
    svg += attribute("y", number(badge.y()));
    svg += attribute("width", number(badge.width()));
    svg += attribute("height", number(badge.height()));
    // SVG uses rx for ry as well when ry is left out, so the corners are round.
    svg += attribute("rx", number(badgeRadius));
    svg += attribute("fill", "url(#backdrop)");
    svg += attribute("stroke", hex(badgeEdge));
    svg += attribute("stroke-width", "1.5");
    svg += "/>\n  <g";
    svg += attribute("fill", hex(palette::silhouette));
    svg += ">\n";
    for (const std::span<const QPointF> piece : ship) {
        svg += "    <polygon";
        svg += attribute("points", svgPoints(piece));
        svg += "/>\n";
    }
    svg += "  </g>\n  <g";
    // Gives "translate(45 45.5) rotate(-12)". SVG applies the last entry to the points first, so
    // the die is turned about its centre and then moved, as the painter does it.
    std::string turn = "translate(";
    turn += number(dieCentre.x());
    turn += " ";
    turn += number(dieCentre.y());
    turn += ") rotate(";
    turn += number(dieTiltDegrees);
    turn += ")";
    svg += attribute("transform", turn);
    svg += ">\n    <rect";
    svg += attribute("x", number(-dieSize / 2.0));
    svg += attribute("y", number(-dieSize / 2.0));
    svg += attribute("width", number(dieSize));
    svg += attribute("height", number(dieSize));
    svg += attribute("rx", number(dieRadius));
    svg += attribute("fill", hex(palette::redDie));
    svg += attribute("stroke", hex(dieEdge()));
    svg += attribute("stroke-width", "1.5");
    svg += "/>\n";
    for (const QPointF& pip : pips) {
        svg += "    <circle";
        svg += attribute("cx", number(pip.x()));
        svg += attribute("cy", number(pip.y()));
        svg += attribute("r", number(pipRadius));
        svg += attribute("fill", hex(palette::pip));
        svg += "/>\n";
    }
    svg += "  </g>\n</svg>\n";
    return svg;
}

} // namespace keldra::assetgen
