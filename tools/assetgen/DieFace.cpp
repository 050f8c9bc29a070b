// SPDX-License-Identifier: MIT
#include "DieFace.h"

#include "Palette.h"
#include "Supersampling.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <array>
#include <cassert>

namespace keldra::assetgen {

namespace {

constexpr QRectF body { 4.0, 3.5, 42.0, 42.0 };
constexpr double cornerRadius = 8.0;
constexpr double pipRadius = 4.1;
// Pips sit on a 3 x 3 grid this far apart, centred on the face.
constexpr double pipPitch = 11.5;

struct Pip {
    int column = 0; // -1, 0, 1
    int row = 0;
};

// The usual layout, in which opposite-corner pairs are filled first.
constexpr std::array<std::array<Pip, 6>, 7> layouts { {
    {},
    { { { 0, 0 } } },
    { { { -1, -1 }, { 1, 1 } } },
    { { { -1, -1 }, { 0, 0 }, { 1, 1 } } },
    { { { -1, -1 }, { 1, -1 }, { -1, 1 }, { 1, 1 } } },
    { { { -1, -1 }, { 1, -1 }, { 0, 0 }, { -1, 1 }, { 1, 1 } } },
    { { { -1, -1 }, { -1, 0 }, { -1, 1 }, { 1, -1 }, { 1, 0 }, { 1, 1 } } },
} };

void paintBody(QPainter& painter, QRgb base)
{
    const QColor colour = palette::colour(base);
    // A soft shadow on the window behind it, lit from the top left like everything on screen.
    for (int ring = 4; ring >= 1; --ring) {
        const double grow = ring * 0.8;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 14));
        painter.drawRoundedRect(body.adjusted(-grow + 1.8, -grow + 2.2, grow + 1.8, grow + 2.2),
            cornerRadius + grow, cornerRadius + grow);
    }
    QLinearGradient shade(body.topLeft(), body.bottomRight());
    shade.setColorAt(0.0, colour.lighter(135));
    shade.setColorAt(0.45, colour);
    shade.setColorAt(1.0, colour.darker(155));
    painter.setBrush(shade);
    painter.setPen(QPen(colour.darker(210), 0.8));
    painter.drawRoundedRect(body, cornerRadius, cornerRadius);

    // The face proper, slightly inset, with a gloss in its upper left.
    const QRectF face = body.adjusted(3.0, 3.0, -3.0, -3.0);
    QLinearGradient faceShade(face.topLeft(), face.bottomRight());
    faceShade.setColorAt(0.0, colour.lighter(118));
    faceShade.setColorAt(1.0, colour.darker(112));
    painter.setPen(Qt::NoPen);
    painter.setBrush(faceShade);
    painter.drawRoundedRect(face, cornerRadius - 2.5, cornerRadius - 2.5);
    QRadialGradient gloss(face.topLeft() + QPointF(9.0, 8.0), 16.0);
    gloss.setColorAt(0.0, QColor(255, 255, 255, 70));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setBrush(gloss);
    painter.drawRoundedRect(face, cornerRadius - 2.5, cornerRadius - 2.5);
}

// A pip is a shallow white dish: a dark rim on its upper side where the face overhangs it.
void paintPip(QPainter& painter, QPointF centre, QRgb base)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::colour(base).darker(190));
    painter.drawEllipse(centre + QPointF(-0.35, -0.45), pipRadius + 0.3, pipRadius + 0.3);
    QRadialGradient shade(centre + QPointF(0.8, 1.0), pipRadius * 1.2);
    shade.setColorAt(0.0, palette::colour(palette::pip));
    shade.setColorAt(0.8, palette::colour(palette::pip));
    shade.setColorAt(1.0, palette::colour(palette::pip).darker(120));
    painter.setBrush(shade);
    painter.drawEllipse(centre, pipRadius, pipRadius);
}

} // namespace

QImage paintDieFace(DieColour dieColour, int pips, int scale)
{
    assert(pips >= 0 && pips <= 6);
    QRgb base = 0;
    switch (dieColour) {
    case DieColour::Red:
        base = palette::redDie;
        break;
    case DieColour::Blue:
        base = palette::blueDie;
        break;
    }
    return paintSupersampled(
        dieSize, dieSize,
        [base, pips](QPainter& painter) {
            painter.fillRect(QRectF(0.0, 0.0, dieSize, dieSize), palette::colour(palette::windowBackground));
            paintBody(painter, base);
            const QPointF centre = body.center();
            for (int pip = 0; pip < pips; ++pip) {
                const Pip& place = layouts[static_cast<std::size_t>(pips)][static_cast<std::size_t>(pip)];
                paintPip(painter, centre + QPointF(place.column * pipPitch, place.row * pipPitch), base);
            }
        },
        scale);
}

} // namespace keldra::assetgen
