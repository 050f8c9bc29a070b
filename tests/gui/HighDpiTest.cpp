// SPDX-License-Identifier: MIT
#include "GuiTestSupport.h"
#include "assets/AssetCatalogue.h"

#include <QImage>
#include <QPixmap>

#include <cstdint>
#include <fstream>
#include <set>
#include <vector>

namespace keldra::test {
namespace {

// These tests run with QT_SCALE_FACTOR=2: a screen of twice the density the layouts were made for.
constexpr double density = 2.0;

constexpr ControlId labelId { 17 };
// The control and the picture below share the number 60 without clashing, as their ids are of
// different types.
constexpr ControlId pictureId { 60 };
constexpr ImageId stripes { 60 };

// Each test starts with the Surface window open and active. A fatal failure in SetUp() keeps the
// test's body from running, so the bodies use `window` without checking it.
class HighDpiTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        openShownWindow(WindowId::Surface);
        window = windowWidget(WindowId::Surface);
        // openShownWindow() can fail and still return here, so the pointer is checked before the
        // next line reads through it.
        ASSERT_NE(window, nullptr);
        // The pixel counts in these tests are worked out for a ratio of exactly 2; at any other
        // they would fail for reasons that have nothing to do with the drawing.
        ASSERT_EQ(window->devicePixelRatioF(), density) << "run with QT_SCALE_FACTOR=2";
    }

    QWidget* window = nullptr;
};

TEST_F(HighDpiTest, TheWindowKeepsItsLayoutAndFillsTwiceThePixels)
{
    toolkit->createControl(WindowId::Surface,
        { labelId, ControlKind::Label, { 56, 80, 120, 17 }, "FirePower Rating", {}, { "Times New Roman", 11 },
            {} });
    // Qt gives widget sizes in the layout's pixels, here 640 x 480, while the grabbed image counts
    // the screen's own, 1280 x 960.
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
    // One byte a pixel lets the loop below compare brightness directly.
    const QImage drawn = label->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    // The label's 120 x 17 at twice the density.
    ASSERT_EQ(drawn.size(), QSize(240, 34));
    // Text drawn at the layout's density and then doubled would have every ink edge on an even
    // pixel; drawn at the screen's own density, strokes also start on odd ones.
    int edgesOnOddPixels = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        const uchar* row = drawn.constScanLine(y);
        // Starts at 1 because each pixel is compared with the one to its left.
        for (int x = 1; x < drawn.width(); ++x) {
            // An edge is a step from light (over 200) straight to dark (under 100). In a doubled
            // picture pixels 2 and 3 are the same, as are 4 and 5, so such a step could fall on 2
            // or 4 but never on 3 or 5.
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
    // Much smaller than the control's 253 x 63, so the size checked below can only come from the
    // picture.
    ASSERT_TRUE(loadPicture(stripes, stripedImage(8, 4)));
    toolkit->showPicture(pictureId, stripes);
    QWidget* picture = controlWidget(pictureId);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(8, 4)) << "the picture's own size, in the layout's pixels";

    const QImage drawn = picture->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    ASSERT_EQ(drawn.size(), QSize(16, 8));
    // Doubling each pixel would keep only black and white; smooth scaling, which Qt's painter
    // applies when it fills a denser screen, blends the stripes.
    std::set<int> greys;
    // One row is enough, as the stripes run from top to bottom; row 4 lies in the middle of the 8.
    for (int x = 0; x < drawn.width(); ++x)
        greys.insert(drawn.constScanLine(4)[x]);
    // Plain doubling would give exactly two values, so a third one proves the blending.
    EXPECT_GT(greys.size(), 2u);
}

// Each picture solid green, with stripes one screen pixel wide beside it as NAME@2x.bmp, where the
// case has one: only a picture shown pixel for pixel keeps them.
TEST_F(HighDpiTest, ThePictureAtTwiceTheSizeIsShownPixelForPixelWhereThereIsOne)
{
    // What stands beside the single picture. Missing and Unreadable must end alike, with the green
    // single picture shown.
    enum class Double { Readable, Missing, Unreadable };
    struct Case {
        const char* name;
        ImageId picture;
        Double file;
    };
    const Case cases[] {
        { "beside the picture", ImageId { 60 }, Double::Readable },
        { "missing", ImageId { 63 }, Double::Missing },
        { "not a picture", ImageId { 64 }, Double::Unreadable },
    };
    // A precondition: the striped case can pass only with a toolkit that shows double pictures.
    ASSERT_TRUE(toolkit->showsDoublePictures());
    const std::filesystem::path programFolder(fileFolder().toStdString());
    // The pictures go into "Files" below the folder that the catalogue is given further down.
    const std::filesystem::path files = programFolder / "Files";
    std::filesystem::create_directories(files);
    const auto save = [](const QImage& image, const std::filesystem::path& path) {
        return image.save(QString::fromStdString(path.string()), "BMP");
    };
    // All files are in place before the catalogue is made and the first picture is loaded.
    for (const Case& row : cases) {
        const std::string name(AssetCatalogue::pictureFileName(row.picture));
        ASSERT_TRUE(save(solidImage(8, 4, 0xFF00FF00), files / name));
        const std::filesystem::path doubleFile = files / AssetCatalogue::doublePictureFileName(row.picture);
        switch (row.file) {
        case Double::Readable:
            // 16 x 8 is twice the 8 x 4 of the single picture, so at this density one stripe is
            // one screen pixel wide.
            ASSERT_TRUE(save(stripedImage(16, 8), doubleFile));
            break;
        case Double::Missing:
            break;
        case Double::Unreadable:
            // The temporary stream closes at the end of the statement, so the text is on disk
            // before the load. It starts with the two letters of a BMP file, but no valid header
            // follows.
            std::ofstream(doubleFile) << "BM, but no picture";
            break;
        }
    }
    toolkit->createControl(
        WindowId::Surface, { pictureId, ControlKind::Picture, { 160, 400, 253, 63 }, {}, {}, {}, {} });
    const AssetCatalogue catalogue(programFolder);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // What the load answers is not looked at; the pixels drawn below decide.
        catalogue.loadPicture(*toolkit, row.picture);
        toolkit->showPicture(pictureId, row.picture);
        QWidget* picture = controlWidget(pictureId);
        ASSERT_NE(picture, nullptr);
        // Holds for the striped case too: the double picture adds density, not size.
        EXPECT_EQ(picture->size(), QSize(8, 4)) << "the single picture's size, in the layout's pixels";
        const QImage drawn = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(drawn.size(), QSize(16, 8));
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Names the pixel in the failure message; the ASSERT below then stops at the first
                // wrong one instead of reporting up to 128.
                SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
                // The same rule as in stripedImage(): even columns black, odd ones white.
                const QRgb stripe = x % 2 == 0 ? 0xFF000000 : 0xFFFFFFFF;
                // Exact colours are compared, so smoothing of the stripes would fail here. An
                // RGB32 image reads back with alpha 0xFF, as the constants have it.
                ASSERT_EQ(drawn.pixel(x, y), row.file == Double::Readable ? stripe : 0xFF00FF00);
            }
        }
    }
}

} // namespace
} // namespace keldra::test
