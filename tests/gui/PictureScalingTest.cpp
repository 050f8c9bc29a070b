// SPDX-License-Identifier: MIT
#include "GuiTestSupport.h"
#include "toolkit/Media.h"

#include <QImage>
#include <QPixmap>

#include <cstdint>
#include <vector>

namespace keldra::test {
namespace {

constexpr ControlId pictureId { 60 };
constexpr ImageId stripes { 60 };

// One-pixel columns, black and white in turn: any scaling at all shows as new colours.
Bitmap stripedBitmap(int width, int height)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels.push_back(x % 2 == 0 ? 0xFF000000 : 0xFFFFFFFF);
    }
    return Bitmap { width, height, pixels };
}

// The picture control as it is drawn on the screen, in the screen's own pixels.
QImage drawnPicture(QtToolkit& toolkit)
{
    toolkit.createControl(
        WindowId::Surface, { pictureId, ControlKind::Picture, { 160, 400, 253, 63 }, {}, {}, {}, {} });
    toolkit.loadPicture(stripes, stripedBitmap(8, 4));
    toolkit.showPicture(pictureId, stripes);
    QWidget* picture = controlWidget(pictureId);
    return picture != nullptr ? picture->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

using PictureScalingTest = GuiTest;

// At the density the pictures were made for, nothing may blur them.
TEST_F(PictureScalingTest, APictureIsDrawnPixelForPixelOnAScreenOfOrdinaryDensity)
{
    openShownWindow(WindowId::Surface);
    ASSERT_EQ(windowWidget(WindowId::Surface)->devicePixelRatioF(), 1.0) << "run without QT_SCALE_FACTOR";
    const QImage drawn = drawnPicture(*toolkit);
    ASSERT_EQ(drawn.size(), QSize(8, 4));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            EXPECT_EQ(drawn.pixel(x, y), x % 2 == 0 ? 0xFF000000u : 0xFFFFFFFFu);
        }
    }
}

} // namespace
} // namespace keldra::test
