/*
 * Checks the bitmap AlphaBlendImage prepares from its picture and what it paints from it.
 * ExpectPrepared samples the prepared bitmap through PixelARGB, and ExpectPainted samples an image
 * Painted renders the widget into, both comparing through NearArgb. Zoom, stretch, rotation,
 * centring and mask-colour keying shape the prepared bitmap, while opacity is applied only when
 * painting. AutoRedraw, Refresh, Repaint and OwnerDraw decide when a paint prepares the drawing
 * again. The last tests cover a damaged picture, the design-time outline and handing the bitmap to
 * a layered window.
 */
#include "picture_control/alpha_blend_image.h"
#include "picture_control/property_store.h"
#include "tests/picture_control/picture_fixtures.h"

#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace brinemark::picture_control {
namespace {

using testing::MakePicture;
using testing::NearArgb;
using testing::Painted;
using testing::SolidPicture;

constexpr QRgb kTransparent = 0x00000000;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kMagentaArgb = 0xFFFF00FF;

struct Sample {
    int x;
    int y;
    QRgb argb;
};

// Reads the prepared bitmap, so the values are those before opacity is applied at paint time.
void ExpectPrepared(AlphaBlendImage& control, const std::vector<Sample>& samples) {
    for (const Sample& sample : samples) {
        SCOPED_TRACE("pixel (" + std::to_string(sample.x) + ", " + std::to_string(sample.y) + ")");
        EXPECT_TRUE(NearArgb(control.PixelARGB(sample.x, sample.y), sample.argb));
    }
}

// Reads an already rendered image, which includes opacity and anything an OwnerDraw handler drew.
void ExpectPainted(const QImage& painted, const std::vector<Sample>& samples) {
    for (const Sample& sample : samples) {
        SCOPED_TRACE("pixel (" + std::to_string(sample.x) + ", " + std::to_string(sample.y) + ")");
        EXPECT_TRUE(NearArgb(painted.pixel(sample.x, sample.y), sample.argb));
    }
}

// 60 x 60: a 10-pixel red frame around a green left half and a blue right half.
PictureRef FramedPicture() {
    return MakePicture({60, 60}, [](QImage& image) {
        QPainter painter(&image);
        painter.fillRect(0, 0, 60, 60, QColor::fromRgba(kRed));
        painter.fillRect(10, 10, 20, 40, QColor::fromRgba(kGreen));
        painter.fillRect(30, 10, 20, 40, QColor::fromRgba(kBlue));
    });
}

// 60 x 60: red top half, blue bottom half.
PictureRef TopRedPicture() {
    return MakePicture({60, 60}, [](QImage& image) {
        QPainter painter(&image);
        painter.fillRect(0, 0, 60, 30, QColor::fromRgba(kRed));
        painter.fillRect(0, 30, 60, 30, QColor::fromRgba(kBlue));
    });
}

TEST(AlphaBlendImageRendering, ZoomAndStretchPlaceThePictureAboutTheCentre) {
    struct Case {
        const char* name;
        bool stretch;
        float zoom;
        std::vector<Sample> row45;  // samples along row 45
    };
    // Row 45 of the 90 x 90 control is picture row 30 at zoom 1, inside the green and blue band.
    // At zoom 1 the picture starts at (90 - 60) / 2 = 15, so picture column 10 lands at 25 and
    // column 59 at 74. At zoom 1.5 it is 90 wide and fills the control, the frame taking columns 0
    // to 14. At zoom 2 it is 120 wide starting at -15, so the frame covers only columns 0 to 4 and
    // green starts at 5.
    const std::vector<Case> cases = {
        {"natural size lands at (15, 15)",
         false,
         1.0f,
         {{14, 45, kTransparent},
          {15, 45, kRed},
          {24, 45, kRed},
          {25, 45, kGreen},
          {50, 45, kBlue},
          {74, 45, kRed},
          {75, 45, kTransparent}}},
        {"zoom 1.5 fills the control exactly",
         false,
         1.5f,
         {{0, 45, kRed}, {10, 45, kRed}, {20, 45, kGreen}, {70, 45, kBlue}, {89, 45, kRed}}},
        {"zoom 2 cuts off the outer 15 pixels",
         false,
         2.0f,
         {{0, 45, kRed}, {10, 45, kGreen}, {80, 45, kBlue}, {89, 45, kRed}}},
        {"negative zoom draws like its magnitude",
         false,
         -2.0f,
         {{0, 45, kRed}, {10, 45, kGreen}, {80, 45, kBlue}, {89, 45, kRed}}},
        {"zoom 0 draws at natural size", false, 0.0f, {{14, 45, kTransparent}, {15, 45, kRed}}},
        {"stretch fills the control and ignores zoom",
         true,
         2.0f,
         {{0, 45, kRed}, {10, 45, kRed}, {20, 45, kGreen}, {70, 45, kBlue}, {89, 45, kRed}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        AlphaBlendImage control;
        control.SetStretch(test.stretch);
        control.SetPicture(FramedPicture());
        control.SetZoom(test.zoom);
        control.resize(90, 90);  // the host's placement, after auto-size
        ExpectPrepared(control, test.row45);
    }
}

TEST(AlphaBlendImageRendering, HalfPixelCentringRoundsHalvesToEven) {
    // 45 pixels wide: the drawing starts at round(-22.5) = -22, half a pixel right of centre.
    AlphaBlendImage control;
    // -1 is no mask colour, so the red picture is not keyed out.
    control.SetMaskColor(-1);
    control.SetPicture(SolidPicture({45, 45}, kRed));
    ASSERT_EQ(control.size(), QSize(45, 45));
    // Column 0 is expected transparent and column 1 red: a start of -22 shifts the picture half a
    // pixel right, where rounding away from zero to -23 would shift it left.
    ExpectPrepared(control, {{0, 20, kTransparent}, {1, 20, kRed}, {44, 20, kRed}});
}

TEST(AlphaBlendImageRendering, RotationTurnsClockwiseAboutTheCentre) {
    struct Case {
        const char* name;
        QSize size;
        float rotation;
        std::vector<Sample> samples;
    };
    // A quarter turn clockwise sends the red top to the right, and red meets blue on column 45, so
    // (47, 2) is red and (42, 87) blue. In the 90 x 30 control the picture is stretched to 90 x
    // 30, then turned to stand 30 wide and 90 high on columns 30 to 59. So columns 10 and 80 are
    // empty, and 30 rows at each end fall outside the control.
    const std::vector<Case> cases = {
        {"upright", {90, 90}, 0.0f, {{45, 10, kRed}, {45, 80, kBlue}}},
        {"a quarter turn puts the top on the right",
         {90, 90},
         90.0f,
         {{80, 45, kRed}, {10, 45, kBlue}, {47, 2, kRed}, {42, 87, kBlue}}},
        {"a wide control turned upright loses the stretched ends",
         {90, 30},
         90.0f,
         {{10, 15, kTransparent}, {80, 15, kTransparent}, {40, 15, kBlue}, {50, 15, kRed}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        AlphaBlendImage control;
        control.SetStretch(true);
        control.SetPicture(TopRedPicture());
        control.SetRotation(test.rotation);
        control.resize(test.size);
        ExpectPrepared(control, test.samples);
    }
}

TEST(AlphaBlendImageRendering, PerPixelAlphaIsKeptInThePreparedBitmap) {
    AlphaBlendImage control;
    control.SetStretch(true);
    control.SetPicture(SolidPicture({90, 90}, 0x80FF8000));
    control.resize(90, 90);
    // PixelARGB returns 0x80FF8000 unchanged, half alpha with its full colour, at the corners and
    // the centre.
    ExpectPrepared(control, {{0, 0, 0x80FF8000}, {45, 45, 0x80FF8000}, {89, 89, 0x80FF8000}});
}

TEST(AlphaBlendImageRendering, MaskColorKeysOutExactlyThatColour) {
    struct Case {
        const char* name;
        std::int32_t maskColor;  // 0x00BBGGRR
        QRgb ground;             // the picture's ground, 0xAARRGGBB
        QImage::Format format;
        QRgb shown;  // how the ground shows
    };
    // Mask colours are 0x00BBGGRR, so 0x0000FF keys red and not blue. Only an exact match is
    // keyed, so 0xFFFEFFFF survives a white key. With an ARGB32 picture the ground is keyed and
    // the half-transparent inner square keeps its own alpha.
    const std::vector<Case> cases = {
        {"white ground keyed by white", 0xFFFFFF, kWhite, QImage::Format_RGB32, kTransparent},
        {"no mask colour keeps the ground", -1, kWhite, QImage::Format_RGB32, kWhite},
        {"mask colour is blue-green-red", 0x0000FF, kRed, QImage::Format_RGB32, kTransparent},
        {"red mask leaves blue alone", 0x0000FF, kBlue, QImage::Format_RGB32, kBlue},
        {"default magenta keyed", 0xFF00FF, kMagentaArgb, QImage::Format_RGB32, kTransparent},
        {"near-white is not white", 0xFFFFFF, 0xFFFEFFFF, QImage::Format_RGB32, 0xFFFEFFFF},
        {"key and alpha channel both apply", 0xFF00FF, kMagentaArgb, QImage::Format_ARGB32,
         kTransparent},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        AlphaBlendImage control;
        control.SetStretch(true);
        control.SetMaskColor(test.maskColor);
        control.SetPicture(MakePicture(
            {60, 60},
            [&test](QImage& image) {
                image.fill(QColor::fromRgba(test.ground));
                QPainter painter(&image);
                painter.fillRect(20, 20, 20, 20, QColor::fromRgba(kBlack));
                if (image.hasAlphaChannel()) {
                    // Source mode replaces the black pixels with half-transparent black instead of
                    // blending over them.
                    painter.setCompositionMode(QPainter::CompositionMode_Source);
                    painter.fillRect(25, 25, 10, 10, QColor::fromRgba(0x80000000));
                }
            },
            test.format));
        control.resize(60, 60);
        std::vector<Sample> samples = {{2, 2, test.shown}, {22, 22, kBlack}};
        if (test.format == QImage::Format_ARGB32) {
            samples.push_back({30, 30, 0x80000000});
        }
        ExpectPrepared(control, samples);
    }
}

TEST(AlphaBlendImageRendering, ControlsShowingOnePictureKeepTheirOwnKeys) {
    // A white ground with a black square: many counters of a board show one such picture.
    const PictureRef picture = MakePicture(
        {60, 60},
        [](QImage& image) {
            image.fill(QColor::fromRgba(kWhite));
            QPainter(&image).fillRect(20, 20, 20, 20, QColor::fromRgba(kBlack));
        },
        QImage::Format_RGB32);
    AlphaBlendImage first;
    AlphaBlendImage second;
    // Both controls are given the same picture object, so keying that touched the shared picture
    // would show in the other control.
    for (AlphaBlendImage* control : {&first, &second}) {
        control->SetStretch(true);
        control->resize(60, 60);
        control->SetMaskColor(0xFFFFFF);
        control->SetPicture(picture);
    }
    second.SetMaskColor(-1);  // the second keys nothing out
    ExpectPainted(Painted(first), {{2, 2, kTransparent}, {22, 22, kBlack}});
    ExpectPainted(Painted(second), {{2, 2, kWhite}, {22, 22, kBlack}});
    second.SetMaskColor(0xFFFFFF);
    first.SetMaskColor(0x000000);  // now the first keys out the square instead
    // The second now keys white and the first black, each as set, so neither control's key reaches
    // the other.
    ExpectPainted(Painted(second), {{2, 2, kTransparent}, {22, 22, kBlack}});
    ExpectPainted(Painted(first), {{2, 2, kWhite}, {22, 22, kTransparent}});
}

TEST(AlphaBlendImageRendering, MetafileStandsOnKeyedMagentaEvenWithoutMaskColor) {
    AlphaBlendImage control;
    control.SetStretch(true);
    control.SetMaskColor(-1);
    control.SetPicture(MakePicture(
        {60, 60},
        [](QImage& image) {
            QPainter painter(&image);
            painter.fillRect(20, 20, 20, 20, QColor::fromRgba(kBlack));
        },
        QImage::Format_ARGB32, PictureKind::Metafile));
    control.resize(60, 60);
    // MaskColor is -1, yet the metafile's undrawn ground at (2, 2) shows transparent while the
    // drawn square stays black.
    ExpectPrepared(control, {{2, 2, kTransparent}, {30, 30, kBlack}});
}

TEST(AlphaBlendImageRendering, FullyTransparentPictureShowsNothing) {
    AlphaBlendImage control;
    control.SetStretch(true);
    control.SetMaskColor(-1);
    // Every pixel is fully transparent, and nothing is expected in either the prepared bitmap or
    // the painted image.
    control.SetPicture(SolidPicture({60, 60}, kTransparent, QImage::Format_ARGB32_Premultiplied));
    control.resize(60, 60);
    ExpectPrepared(control, {{0, 0, kTransparent}, {30, 30, kTransparent}});
    ExpectPainted(Painted(control), {{30, 30, kTransparent}});
}

TEST(AlphaBlendImageRendering, OpacityScalesEveryPixelsAlphaWhenPainted) {
    struct Case {
        const char* name;
        QRgb picture;
        std::optional<float> written;  // through the property
        std::optional<float> stored;   // through the stored settings
        QRgb painted;
    };
    // Painted alpha is picture alpha times opacity: 255 x 0.75 gives 0xBF, and 0x80 x 0.5 gives
    // 0x40. A stored opacity of 3, which reading leaves unclamped, turns 0x40 into 0xC0 and holds
    // 0xFF at 0xFF.
    const std::vector<Case> cases = {
        {"full opacity", kRed, 1.0f, std::nullopt, kRed},
        {"three quarters", kRed, 0.75f, std::nullopt, 0xBFFF0000},
        {"nothing visible at 0", kRed, 0.0f, std::nullopt, kTransparent},
        {"half alpha at one half", 0x80FF0000, 0.5f, std::nullopt, 0x40FF0000},
        {"a stored 3 raises alpha to its limit", 0x40FF0000, std::nullopt, 3.0f, 0xC0FF0000},
        {"a stored 3 leaves opaque pixels opaque", kRed, std::nullopt, 3.0f, kRed},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        AlphaBlendImage control;
        if (test.stored.has_value()) {
            control.UserControl_ReadProperties(
                MemoryPropertyStore{{"Opacity", *test.stored}, {"Stretch", true}});
        } else {
            control.SetStretch(true);
            control.SetOpacity(*test.written);
        }
        control.SetPicture(SolidPicture({60, 60}, test.picture));
        control.resize(60, 60);
        ExpectPainted(Painted(control), {{30, 30, test.painted}});
        // The prepared bitmap itself is not faded.
        ExpectPrepared(control, {{30, 30, test.picture}});
    }
}

TEST(AlphaBlendImageRendering, AutoRedrawPaintsFromItsCacheUntilRefresh) {
    for (const bool autoRedraw : {false, true}) {
        SCOPED_TRACE(autoRedraw ? "AutoRedraw on" : "AutoRedraw off");
        AlphaBlendImage control;
        control.SetStretch(true);
        control.SetAutoRedraw(autoRedraw);
        control.SetPicture(SolidPicture({60, 60}, kRed));
        control.resize(60, 60);
        ExpectPainted(Painted(control), {{5, 5, kRed}});

        // Writes straight into the prepared bitmap without preparing the drawing again.
        control.SetPixelARGB(5, 5, kGreen);
        // Without the cache the written pixel shows at once; with it, only after Refresh.
        ExpectPainted(Painted(control), {{5, 5, autoRedraw ? kRed : kGreen}});
        control.Refresh();
        // Refresh makes the cached paint pick up the written pixel; its neighbour shows that only
        // (5, 5) changed.
        ExpectPainted(Painted(control), {{5, 5, kGreen}, {6, 6, kRed}});

        // A property change rebuilds the drawing, which drops the written pixel.
        control.SetRotation(360.0f);
        // 360 differs from the held 0, so it counts as a change even though the turned picture
        // looks the same, and the new drawing is red again.
        ExpectPainted(Painted(control), {{5, 5, kRed}});
    }
}

TEST(AlphaBlendImageRendering, PixelArgbOutsideThePreparedBitmapIsZero) {
    AlphaBlendImage control;
    control.SetStretch(true);
    control.SetPicture(SolidPicture({60, 60}, kRed));
    control.resize(60, 60);
    // The bitmap is 60 x 60, so index 60 in either direction is outside and reads 0.
    EXPECT_EQ(control.PixelARGB(-1, 0), 0u);
    EXPECT_EQ(control.PixelARGB(60, 0), 0u);
    EXPECT_EQ(control.PixelARGB(0, 60), 0u);
    control.SetPixelARGB(60, 0, kGreen);  // outside: ignored
    // A half-transparent value reads back near what was written.
    control.SetPixelARGB(59, 59, 0x80204060);
    EXPECT_TRUE(NearArgb(control.PixelARGB(59, 59), 0x80204060));
}

TEST(AlphaBlendImageRendering, OwnerDrawCanDrawAndShrinkThePictureRectangle) {
    AlphaBlendImage control;
    control.SetStretch(true);
    control.SetPicture(SolidPicture({60, 60}, kRed));
    control.resize(60, 60);
    int raised = 0;
    QRect offered;
    bool pictureOffered = false;
    // The handler gets the painter, the client rectangle by reference and the prepared picture.
    // Setting ClientWidth to 0 leaves no rectangle for the picture, so only the handler's green
    // square is painted.
    QObject::connect(&control, &AlphaBlendImage::OwnerDraw,
                     [&](QPainter* hGraphics, int& ClientLeft, int& ClientTop, int& ClientWidth,
                         int& ClientHeight, const QImage* hPicture) {
                         ++raised;
                         offered = QRect(ClientLeft, ClientTop, ClientWidth, ClientHeight);
                         pictureOffered = hPicture != nullptr && hPicture->size() == QSize(60, 60);
                         hGraphics->fillRect(0, 0, 10, 10, QColor::fromRgba(kGreen));
                         ClientWidth = 0;
                     });
    // Opacity applies to everything painted, the handler's drawing included, so green at 0.5 is
    // expected with alpha 0x80.
    control.SetOpacity(0.5f);
    const QImage painted = Painted(control);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(offered, QRect(0, 0, 60, 60));
    EXPECT_TRUE(pictureOffered);
    // Only what the handler drew, through the opacity.
    ExpectPainted(painted, {{5, 5, 0x8000FF00}, {30, 30, kTransparent}});
}

TEST(AlphaBlendImageRendering, RepaintRaisesOwnerDrawAgainOnlyOnceTheDrawingIsPrepared) {
    AlphaBlendImage control;
    control.SetStretch(true);
    control.SetPicture(SolidPicture({60, 60}, kRed));
    control.resize(60, 60);
    int raised = 0;
    // A slot with no parameters can be connected to a signal that has some.
    QObject::connect(&control, &AlphaBlendImage::OwnerDraw, [&raised] { ++raised; });
    // No drawing has been prepared yet, so Repaint raises nothing; the first paint prepares it and
    // raises OwnerDraw.
    control.Repaint();
    EXPECT_EQ(raised, 0);
    Painted(control);
    EXPECT_EQ(raised, 1);
    Painted(control);
    EXPECT_EQ(raised, 1);  // a current drawing is not prepared again
    // Repaint on a prepared drawing prepares it again, raising OwnerDraw a second time.
    control.Repaint();
    EXPECT_EQ(raised, 2);
}

TEST(AlphaBlendImageRendering, EmptyControlShowsAnOutlineOnlyWhileDesigned) {
    for (const bool designing : {false, true}) {
        SCOPED_TRACE(designing ? "designing" : "running");
        QWidget container;
        if (designing) {
            // A container whose UserMode property is false marks design time; without the property
            // the control counts as running.
            container.setProperty("UserMode", false);
        }
        auto* control = new AlphaBlendImage(&container);
        control->resize(40, 30);
        const QRgb edge = designing ? kBlack : kTransparent;
        // The corners and an edge midpoint are black only while designing; the middle is empty
        // either way.
        ExpectPainted(Painted(*control), {{0, 0, edge},
                                          {39, 0, edge},
                                          {0, 29, edge},
                                          {39, 29, edge},
                                          {20, 0, edge},
                                          {20, 15, kTransparent}});
    }
}

TEST(AlphaBlendImageRendering, RemovingThePictureLeavesNothingDrawn) {
    AlphaBlendImage control;
    control.SetStretch(true);
    control.SetPicture(SolidPicture({60, 60}, kRed));
    control.resize(60, 60);
    ExpectPainted(Painted(control), {{30, 30, kRed}});
    control.SetPicture(nullptr);
    // Clearing the picture empties the drawing rather than keeping the last bitmap.
    ExpectPainted(Painted(control), {{30, 30, kTransparent}});
}

TEST(AlphaBlendImageRendering, FailedConversionKeepsThePreviousPictureAndReportsIt) {
    AlphaBlendImage control;
    control.SetStretch(true);
    control.SetPicture(SolidPicture({60, 60}, kRed));
    control.resize(60, 60);
    ExpectPainted(Painted(control), {{30, 30, kRed}});
    ASSERT_TRUE(control.LastError().isEmpty());

    QImage damagedImage(60, 60, QImage::Format_ARGB32);
    damagedImage.fill(QColor::fromRgba(kBlue));
    const PictureRef damaged = std::make_shared<testing::DamagedPicture>(damagedImage);
    // The damaged picture is still held, as Picture() shows. The drawing stays the earlier red,
    // and LastError names the failure.
    control.SetPicture(damaged);
    EXPECT_EQ(control.Picture(), damaged);
    EXPECT_EQ(control.LastError(), QStringLiteral("The picture's data is damaged"));
    ExpectPainted(Painted(control), {{30, 30, kRed}});

    // A later success does not clear the report.
    control.SetPicture(SolidPicture({60, 60}, kGreen));
    ExpectPainted(Painted(control), {{30, 30, kGreen}});
    EXPECT_EQ(control.LastError(), QStringLiteral("The picture's data is damaged"));
}

TEST(AlphaBlendImageRendering, LayeredWindowShowsThePreparedBitmapAtTheControlsOpacity) {
    AlphaBlendImage control;
    control.SetStretch(true);
    control.SetOpacity(0.75f);
    control.SetPicture(MakePicture({60, 60}, [](QImage& image) {
        QPainter painter(&image);
        painter.fillRect(0, 0, 30, 60, QColor::fromRgba(kRed));
    }));
    control.resize(60, 60);
    QWidget window;
    window.resize(80, 80);

    // Null fails, and a window fails while no bitmap is prepared. Yet the failed call still sets
    // the window's translucent-background attribute.
    EXPECT_FALSE(control.GdipUpdateLayeredWindow(nullptr));
    EXPECT_FALSE(control.GdipUpdateLayeredWindow(&window));  // nothing prepared yet
    EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));

    // Painting the control prepares the bitmap the layered window is then given.
    Painted(control);
    ASSERT_TRUE(control.GdipUpdateLayeredWindow(&window));
    ExpectPainted(Painted(window), {{10, 10, 0xBFFF0000},  // 191 = 0.75 x 255, halves to even
                                    {40, 10, kTransparent},
                                    {70, 70, kTransparent}});
}

TEST(AlphaBlendImageRendering, PaintPushesThePreparedBitmapOnlyToALayeredHostWindow) {
    for (const bool layered : {false, true}) {
        SCOPED_TRACE(layered ? "layered host" : "plain host");
        QWidget host;
        host.resize(100, 100);
        if (layered) {
            host.setAttribute(Qt::WA_TranslucentBackground);
        }
        auto* control = new AlphaBlendImage(&host);
        control->SetStretch(true);
        control->SetPicture(SolidPicture({60, 60}, kRed));
        control->setGeometry(40, 40, 60, 60);
        // Painting the host paints the control, which prepares its bitmap and hands it to the host
        // only when the host is translucent. A plain host is not made translucent.
        Painted(host);  // the control's paint hands its bitmap to the host
        EXPECT_EQ(host.testAttribute(Qt::WA_TranslucentBackground), layered);
        // The host's whole content is the control's bitmap from its top-left corner.
        ExpectPainted(
            Painted(host),
            {{5, 5, layered ? kRed : kTransparent}, {70, 70, kRed}, {30, 70, kTransparent}});
    }
}

}  // namespace
}  // namespace brinemark::picture_control
