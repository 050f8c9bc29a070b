// SPDX-License-Identifier: MIT
#include "ContactSheet.h"

#include <QFont>
#include <QPainter>

#include <array>
#include <string_view>

namespace keldra::assetgen {

namespace {

// Arranges the pictures in rows under group headings and paints them onto one sheet. The layout
// runs first without a painter, which gives the sheet's height, and then with one on a sheet of
// that height. Whatever moves `y` must therefore happen in both passes, and only the drawing may
// depend on the painter.
constexpr int zoom = 2;
constexpr int margin = 24;
constexpr int gap = 16;
constexpr int captionHeight = 22;
constexpr int headingHeight = 40;
constexpr int columns = 3;
constexpr int targetCellWidth = 253 * zoom;
// Three cells of 506, two gaps of 16 and both margins: 1518 + 32 + 48 = 1598 pixels.
constexpr int sheetWidth = margin * 2 + columns * targetCellWidth + (columns - 1) * gap;

struct Group {
    std::string_view heading;
    std::string_view prefix;
    // The dice sit seven to a row, the wide pictures three.
    int perRow = columns;
};

// An empty heading takes up no height, so the blue dice follow straight on from the red. A picture
// whose file name starts with none of these prefixes is left off the sheet.
constexpr std::array groups {
    Group { "Dice", "red", 7 },
    Group { "", "blue", 7 },
    Group { "Ship", "ship", columns },
    Group { "Torpedo hits", "torphit", columns },
    Group { "Aircraft", "aircraft", columns },
    Group { "Submarine", "sub", columns },
};

// Keeps the order of the input. The pointers refer into `pictures`, which must stay unchanged
// while they are in use.
std::vector<const NamedPicture*> picturesOf(
    const std::vector<NamedPicture>& pictures, std::string_view prefix)
{
    std::vector<const NamedPicture*> members;
    for (const NamedPicture& picture : pictures) {
        if (std::string_view(picture.fileName).starts_with(prefix))
            members.push_back(&picture);
    }
    return members;
}

// Lays the sheet out once to measure it and once to paint it, so the two can never disagree.
int layOut(const std::vector<NamedPicture>& pictures, QPainter* painter)
{
    int y = margin;
    for (const Group& group : groups) {
        if (!group.heading.empty()) {
            if (painter) {
                painter->setFont(QFont(QStringLiteral("Sans Serif"), 16, QFont::Bold));
                painter->drawText(QRect(margin, y, sheetWidth - 2 * margin, headingHeight),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    QString::fromUtf8(group.heading.data(), static_cast<int>(group.heading.size())));
            }
            y += headingHeight;
        }
        const auto members = picturesOf(pictures, group.prefix);
        int rowHeight = 0;
        for (std::size_t index = 0; index < members.size(); ++index) {
            const int column = static_cast<int>(index) % group.perRow;
            if (column == 0 && index > 0) {
                y += rowHeight + gap;
                rowHeight = 0;
            }
            const QImage& image = members[index]->picture;
            // Seven to a row gives (1598 - 48 - 96) / 7 = 207 pixels, three to a row gives 506.
            const int cellWidth = (sheetWidth - 2 * margin - (group.perRow - 1) * gap) / group.perRow;
            const QRect place(
                margin + column * (cellWidth + gap), y, image.width() * zoom, image.height() * zoom);
            rowHeight = std::max(rowHeight, place.height() + captionHeight);
            if (!painter)
                continue;
            painter->drawImage(place, image);
            painter->setFont(QFont(QStringLiteral("Sans Serif"), 11));
            // QRect::bottom() is the last row inside the rectangle, so the caption starts one
            // below it.
            painter->drawText(QRect(place.left(), place.bottom() + 1, cellWidth, captionHeight),
                Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(members[index]->fileName));
        }
        y += rowHeight + gap;
    }
    // The last group has added a gap that nothing follows; it is exchanged for the bottom margin.
    return y + margin - gap;
}

} // namespace

QImage paintContactSheet(const std::vector<NamedPicture>& pictures)
{
    QImage sheet(sheetWidth, layOut(pictures, nullptr), QImage::Format_RGB32);
    sheet.fill(QColor(0xfa, 0xfa, 0xf7));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QColor(0x22, 0x26, 0x2d));
    layOut(pictures, &painter);
    // The painter must let go of the image before it is returned, since its destructor would run
    // only afterwards.
    painter.end();
    return sheet;
}

} // namespace keldra::assetgen
