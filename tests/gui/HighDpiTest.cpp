// SPDX-License-Identifier: MIT
#include "GuiTestSupport.h"
#include "toolkit/Media.h"

#include <QImage>
#include <QPixmap>

#include <cstdint>
#include <set>
#include <vector>

namespace keldra::test {
namespace {

// These tests run with QT_SCALE_FACTOR=2: a screen of twice the density the layouts were made for.
constexpr double density = 2.0;

constexpr ControlId labelId { 17 };
constexpr ControlId pictureId { 60 };
constexpr ImageId stripes { 60 };

// One-pixel columns, black and white in turn.
Bitmap stripedBitmap(int width, int height)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels.push_back(x % 2 == 0 ? 0xFF000000 : 0xFFFFFFFF);
    }
    return Bitmap { width, height, pixels };
}

class HighDpiTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        openShownWindow(WindowId::Surface);
        window = windowWidget(WindowId::Surface);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->devicePixelRatioF(), density) << "run with QT_SCALE_FACTOR=2";
    }

    QWidget* window = nullptr;
};

TEST_F(HighDpiTest, TheWindowKeepsItsLayoutAndFillsTwiceThePixels)
{
    toolkit->createControl(WindowId::Surface,
        { labelId, ControlKind::Label, { 56, 80, 120, 17 }, "FirePower Rating", {}, { "Times New Roman", 11 },
            {} });
    EXPECT_EQ(window->size(), QSize(clientSize.width, clientSize.height));
    EXPECT_EQ(window->grab().toImage().size(), QSize(2 * clientSize.width, 2 * clientSize.height));
    QWidget* label = controlWidget(labelId);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->geometry(), QRect(56, 80, 120, 17));
}

TEST_F(HighDpiTest, TextIsDrawnWithTheScreensPixels)
{
    toolkit->createControl(WindowId::Surface,
        { labelId, ControlKind::Label, { 56, 80, 120, 17 }, "FirePower Rating", {}, { "Times New Roman", 11 },
            {} });
    QWidget* label = controlWidget(labelId);
    ASSERT_NE(label, nullptr);
    const QImage drawn = label->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    ASSERT_EQ(drawn.size(), QSize(240, 34));
    // Text drawn at the layout's density and then doubled would have every ink edge on an even
    // pixel; drawn at the screen's own density, strokes also start on odd ones.
    int edgesOnOddPixels = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        const uchar* row = drawn.constScanLine(y);
        for (int x = 1; x < drawn.width(); ++x) {
            if (x % 2 == 1 && row[x - 1] > 200 && row[x] < 100)
                ++edgesOnOddPixels;
        }
    }
    EXPECT_GT(edgesOnOddPixels, 10);
}

TEST_F(HighDpiTest, APictureIsScaledSmoothlyToTheScreensDensity)
{
    toolkit->createControl(
        WindowId::Surface, { pictureId, ControlKind::Picture, { 160, 400, 253, 63 }, {}, {}, {}, {} });
    toolkit->loadPicture(stripes, stripedBitmap(8, 4));
    toolkit->showPicture(pictureId, stripes);
    QWidget* picture = controlWidget(pictureId);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(8, 4)) << "the picture's own size, in the layout's pixels";

    const QImage drawn = picture->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    ASSERT_EQ(drawn.size(), QSize(16, 8));
    // Doubling each pixel would keep only black and white; smooth scaling, which Qt's painter
    // applies when it fills a denser screen, blends the stripes.
    std::set<int> greys;
    for (int x = 0; x < drawn.width(); ++x)
        greys.insert(drawn.constScanLine(4)[x]);
    EXPECT_GT(greys.size(), 2u);
}

} // namespace
} // namespace keldra::test
