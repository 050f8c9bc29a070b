// SPDX-License-Identifier: MIT
#include "GuiTestSupport.h"

#include <QImage>
#include <QPixmap>

namespace keldra::test {
namespace {

constexpr ControlId pictureId { 60 };
constexpr ImageId stripes { 60 };

class PictureScalingTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        openShownWindow(WindowId::Surface);
        ASSERT_EQ(windowWidget(WindowId::Surface)->devicePixelRatioF(), 1.0) << "run without QT_SCALE_FACTOR";
        toolkit->createControl(
            WindowId::Surface, { pictureId, ControlKind::Picture, { 160, 400, 253, 63 }, {}, {}, {}, {} });
    }

    // The picture control as it is drawn on the screen, in the screen's own pixels.
    static QImage drawnPicture()
    {
        QWidget* picture = controlWidget(pictureId);
        return picture != nullptr ? picture->grab().toImage().convertToFormat(QImage::Format_RGB32)
                                  : QImage();
    }
};

// At the density the pictures were made for, nothing may blur them.
TEST_F(PictureScalingTest, APictureIsDrawnPixelForPixelOnAScreenOfOrdinaryDensity)
{
    ASSERT_TRUE(loadPicture(stripes, stripedImage(8, 4)));
    toolkit->showPicture(pictureId, stripes);
    const QImage drawn = drawnPicture();
    ASSERT_EQ(drawn.size(), QSize(8, 4));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            EXPECT_EQ(drawn.pixel(x, y), x % 2 == 0 ? 0xFF000000u : 0xFFFFFFFFu);
        }
    }
}

// A picture drawn at twice the size would only be scaled down here: the single one stays.
TEST_F(PictureScalingTest, ADoublePictureIsNotShownOnAScreenOfOrdinaryDensity)
{
    EXPECT_FALSE(toolkit->showsDoublePictures());
    ASSERT_TRUE(loadPicture(stripes, solidImage(8, 4, 0xFF00FF00)));
    loadPicture(stripes, solidImage(16, 8, 0xFFFF0000), PictureScale::Double);
    toolkit->showPicture(pictureId, stripes);
    const QImage drawn = drawnPicture();
    ASSERT_EQ(drawn.size(), QSize(8, 4));
    EXPECT_EQ(drawn.pixel(3, 2), 0xFF00FF00u);
}

} // namespace
} // namespace keldra::test
