// SPDX-License-Identifier: MIT
#include "GuiTestSupport.h"
#include "toolkit/qt/FontChoice.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>

#include <array>

namespace keldra::test {
namespace {

constexpr ControlId pictureId { 60 };
constexpr ImageId startPicture { 60 };
constexpr ImageId hitPicture { 188 };
constexpr ImageId missingPicture { 193 };

class PictureTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        openShownWindow(WindowId::Surface);
        toolkit->createControl(
            WindowId::Surface, { pictureId, ControlKind::Picture, { 160, 400, 253, 63 }, {}, {}, {}, {} });
        picture = control<QLabel>(pictureId);
        ASSERT_NE(picture, nullptr);
    }

    QRgb shownPixel() const { return picture->pixmap().toImage().pixel(0, 0); }

    QLabel* picture = nullptr;
};

TEST_F(PictureTest, ShowsThePictureAtItsOwnSizeFromTheControlCorner)
{
    loadPicture(startPicture, solidImage(40, 30, 0xFF0000FF));
    toolkit->showPicture(pictureId, startPicture);
    EXPECT_EQ(picture->geometry(), QRect(160, 400, 40, 30));
    EXPECT_EQ(shownPixel(), 0xFF0000FFu);
}

TEST_F(PictureTest, ShowingAnEmptyImageKeepsThePictureShown)
{
    struct Case {
        const char* name;
        ImageId shown;
        QRgb expected;
    };
    loadPicture(startPicture, solidImage(253, 63, 0xFF00FF00));
    loadPicture(hitPicture, solidImage(253, 63, 0xFFFF0000));
    // A file that can't be read as a picture leaves its entry empty, like a missing one.
    EXPECT_EQ(toolkit->loadPicture(missingPicture, "/nonexistent/ship_m1.bmp", PictureScale::Single),
        (Failure { "cannot be opened: No such file or directory" }));
    const Case cases[] = {
        { "start picture", startPicture, 0xFF00FF00 },
        { "never loaded", ImageId { 77 }, 0xFF00FF00 },
        { "hit picture", hitPicture, 0xFFFF0000 },
        { "failed load", missingPicture, 0xFFFF0000 },
    };
    for (const Case& show : cases) {
        SCOPED_TRACE(show.name);
        toolkit->showPicture(pictureId, show.shown);
        EXPECT_EQ(shownPixel(), show.expected);
    }
}

TEST_F(PictureTest, APictureControlWithNoPictureStartsBlank)
{
    toolkit->showPicture(pictureId, startPicture);
    EXPECT_TRUE(picture->pixmap().isNull());
    EXPECT_EQ(picture->geometry(), QRect(160, 400, 253, 63));
}

// The faces the windows ask for are Windows faces; this machine may have none of them.
TEST(FontChoiceTest, AMissingFaceBecomesANearMatchNotTheDefaultFace)
{
    struct Case {
        const char* face;
        int points;
        int pixels;
        std::array<const char*, 4> acceptable;
        QFont::Weight weight;
    };
    const Case cases[] = {
        { "Arial Black", 12, 16, { "Arial Black", "Liberation Sans", "DejaVu Sans", "Nimbus Sans" },
            QFont::Bold },
        { "Times New Roman", 9, 12, { "Times New Roman", "Liberation Serif", "Nimbus Roman", "DejaVu Serif" },
            QFont::Normal },
    };
    const QFontInfo defaultFace(QApplication::font());
    for (const Case& request : cases) {
        SCOPED_TRACE(request.face);
        const QFont font = chooseFont({ request.face, request.points });
        const QFontInfo actual(font);
        // Never the default face by accident: another family, or the heavy cut of the default's
        // where that is the near match ("Arial Black" on a machine whose default is Arial-metric).
        EXPECT_FALSE(actual.family() == defaultFace.family() && actual.weight() == defaultFace.weight());
        EXPECT_TRUE(std::any_of(request.acceptable.begin(), request.acceptable.end(),
            [&](const char* family) { return actual.family() == QLatin1String(family); }))
            << actual.family().toStdString();
        // Sized as on a 96-dpi screen, for which the layouts were measured, whatever this one says.
        EXPECT_EQ(actual.pixelSize(), request.pixels);
        // The face itself at normal weight, or a stand-in of its build.
        const bool exactFace = actual.family() == QLatin1String(request.face);
        EXPECT_EQ(font.weight(), exactFace ? QFont::Normal : request.weight);
    }
}

TEST(FontChoiceTest, NoFaceGivesTheDefaultUserInterfaceFont)
{
    EXPECT_EQ(chooseFont({}), QApplication::font());
    const QFont unknown = chooseFont({ "No Such Face At All", 11 });
    EXPECT_EQ(QFontInfo(unknown).family(), QFontInfo(QApplication::font()).family());
    EXPECT_EQ(unknown.pixelSize(), 15) << "11 points at 96 dpi are 14.67 pixels";
}

TEST_F(PictureTest, ControlsGetTheirFontOrTheDefault)
{
    toolkit->createControl(WindowId::Surface,
        { ControlId { 1 }, ControlKind::Label, { 8, 0, 337, 25 }, "___________GUNNERY COMBAT__________", {},
            { "Times New Roman", 9 }, {} });
    toolkit->createControl(WindowId::Surface,
        { ControlId { 2 }, ControlKind::PushButton, { 8, 30, 100, 25 }, "Go", {}, {}, {} });
    EXPECT_EQ(controlWidget(ControlId { 1 })->font(), chooseFont({ "Times New Roman", 9 }));
    EXPECT_EQ(controlWidget(ControlId { 2 })->font().family(),
        QApplication::font(controlWidget(ControlId { 2 })).family());
}

} // namespace
} // namespace keldra::test
