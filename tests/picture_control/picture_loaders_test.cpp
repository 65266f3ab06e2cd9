/*
 * Tests the four picture loaders of AlphaBlendImage: GdipLoadPicture and WicLoadPicture take a
 * file, and their Array forms take the same bytes in memory. The PictureLoaders fixture gives each
 * test a fresh control and a temporary folder; Load writes the bytes to a file there when the
 * loader needs one, so every loader sees identical content. ExpectPicture checks what every
 * successful load must give: an icon picture with a handle, premultiplied pixels, the expected
 * size and sampled colours. The failure test leaves a known error text before each case, which
 * shows whether a failing loader replaces LastError or leaves it as it was.
 */
#include "picture_control/alpha_blend_image.h"
#include "tests/picture_control/image_files.h"
#include "tests/picture_control/picture_fixtures.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace brinemark::picture_control {
namespace {

using testing::EncodedImage;
using testing::GifFile;
using testing::NearArgb;

// Straight-alpha values; ExpectPicture premultiplies them before comparing with loaded pixels.
constexpr QRgb kTransparent = 0x00000000;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kHalfGreen = 0x8000FF00;

// 16 x 8: the left half red, the right half green at half alpha on top and transparent below.
QImage AlphaImage() {
    QImage image(16, 8, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Source mode writes the half-alpha green as given, instead of composing it onto the pixels
    // already there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(0, 0, 8, 8, QColor::fromRgba(kRed));
    painter.fillRect(8, 0, 8, 4, QColor::fromRgba(kHalfGreen));
    return image;
}

// 16 x 8, opaque: the left half red, the right half blue.
QImage OpaqueImage() {
    // No fill is needed: the two rectangles below cover all 16 x 8 pixels.
    QImage image(16, 8, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 8, 8, QColor::fromRgba(kRed));
    painter.fillRect(8, 0, 8, 8, QColor::fromRgba(kBlue));
    return image;
}

// 2 x 2, two frames over the palette red, green, blue, white; white (index 3) is transparent.
// Frame 0: red, green / blue, transparent. Frame 1: transparent, transparent / green, green.
QByteArray TwoFrameGif() {
    // Index 3 is passed as transparent, so the white palette entry never shows as white.
    return GifFile({2, 2}, {kRed, kGreen, kBlue, kWhite}, {{0, 1, 2, 3}, {3, 3, 1, 1}}, 3);
}

// 16 x 8, one frame: the left half red, the right half blue.
QByteArray OneFrameGif() {
    // Indices go row by row, 16 per row for 8 rows: 0 (red) for x below 8, 2 (blue) from x = 8 on.
    std::vector<int> indices;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            indices.push_back(x < 8 ? 0 : 2);
        }
    }
    // -1 makes the single frame fully opaque.
    return GifFile({16, 8}, {kRed, kGreen, kBlue, kWhite}, {indices}, -1);
}

struct Sample {
    int x;
    int y;
    // The pixel's expected value, checked at (x, y) of the loaded image.
    QRgb argb;  // straight alpha
};

// Checks that the loader made an icon picture of the size, premultiplied, with the pixels.
void ExpectPicture(const PictureRef& picture, QSize size, const std::vector<Sample>& samples,
                   int tolerance = 0) {
    // An ASSERT here returns only from this helper; the calling loop goes on with its next case.
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Type(), PictureKind::Icon);
    EXPECT_NE(picture->Handle(), 0u);
    const QImage& image = picture->Image();
    ASSERT_EQ(image.size(), size);
    // The format is asserted before sampling, since pixel() values are compared as premultiplied.
    ASSERT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    for (const Sample& sample : samples) {
        SCOPED_TRACE("pixel (" + std::to_string(sample.x) + ", " + std::to_string(sample.y) + ")");
        // The loaded pixel is premultiplied, so the expectation is premultiplied too; fully
        // transparent samples match any colour.
        EXPECT_TRUE(
            NearArgb(image.pixel(sample.x, sample.y), qPremultiply(sample.argb), tolerance));
    }
}

// The four loaders, called the same way: from a file written with the bytes or from the bytes.
enum class Loader { GdipFile, GdipArray, WicFile, WicArray };
// All four loaders, in the order their names appear in failure traces.
const Loader kLoaders[] = {Loader::GdipFile, Loader::GdipArray, Loader::WicFile, Loader::WicArray};

const char* LoaderName(Loader loader) {
    switch (loader) {
        case Loader::GdipFile:
            return "GdipLoadPicture";
        case Loader::GdipArray:
            return "GdipLoadPictureArray";
        case Loader::WicFile:
            return "WicLoadPicture";
        case Loader::WicArray:
            return "WicLoadPictureArray";
    }
    // Reached only for a value outside the enumeration.
    return "";
}

class PictureLoaders : public ::testing::Test {
  protected:
    // Without a valid temporary folder FileOf would have nowhere to write, so the test stops here.
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    // A file of the bytes in the test's own folder.
    QString FileOf(const QByteArray& bytes, const QString& name) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; the path is returned even when the write failed.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The QFile closes as it leaves scope, so the bytes are on disk before a loader opens the
        // path.
        return path;
    }

    // Only builds the path; nothing is created.
    QString PathIn(const QString& name) const { return folder_.filePath(name); }

    // Width and height 0 ask for the natural size; the frame reaches only the imaging component
    // loaders.
    PictureRef Load(Loader loader, const QByteArray& bytes, int width = 0, int height = 0,
                    int frame = 0) {
        // The file's name says nothing of its format: the content decides.
        switch (loader) {
            case Loader::GdipFile:
                // The same name is reused, so each call overwrites the file of the call before.
                return control.GdipLoadPicture(FileOf(bytes, "picture.img"), width, height);
            case Loader::GdipArray:
                return control.GdipLoadPictureArray(bytes, width, height);
            case Loader::WicFile:
                return control.WicLoadPicture(FileOf(bytes, "picture.img"), width, height, frame);
            case Loader::WicArray:
                return control.WicLoadPictureArray(bytes, width, height, frame);
        }
        return nullptr;
    }

    // Shared by every load in a test, so LastError carries over from one call to the next.
    AlphaBlendImage control;

  private:
    // QTemporaryDir removes the folder and its files when the fixture is destroyed.
    QTemporaryDir folder_;
};

TEST_F(PictureLoaders, EachLoaderDecodesEachFormatAtItsNaturalSize) {
    struct Case {
        const char* format;
        QByteArray bytes;
        QSize size;
        std::vector<Sample> samples;
        int tolerance;
    };
    const std::vector<Sample> withAlpha = {
        {0, 0, kRed}, {7, 7, kRed}, {12, 1, kHalfGreen}, {12, 6, kTransparent}};
    const std::vector<Sample> opaque = {{0, 0, kRed}, {3, 4, kRed}, {12, 4, kBlue}};
    // JPEG is lossy, so its case allows a tolerance of 12; every other format must decode exactly.
    const std::vector<Case> cases = {
        {"png with alpha", EncodedImage(AlphaImage(), "png"), {16, 8}, withAlpha, 0},
        {"ico with alpha", EncodedImage(AlphaImage(), "ico"), {16, 8}, withAlpha, 0},
        {"bmp", EncodedImage(OpaqueImage(), "bmp"), {16, 8}, opaque, 0},
        {"jpeg", EncodedImage(OpaqueImage(), "jpg"), {16, 8}, opaque, 12},
        {"ppm", EncodedImage(OpaqueImage(), "ppm"), {16, 8}, opaque, 0},
        {"gif", OneFrameGif(), {16, 8}, opaque, 0},
        {"gif with transparency, first frame",
         TwoFrameGif(),
         {2, 2},
         {{0, 0, kRed}, {1, 0, kGreen}, {0, 1, kBlue}, {1, 1, kTransparent}},
         0},
    };
    for (const Case& test : cases) {
        for (Loader loader : kLoaders) {
            SCOPED_TRACE(std::string(test.format) + " through " + LoaderName(loader));
            // Each format goes through each of the four loaders at the natural size.
            ExpectPicture(Load(loader, test.bytes), test.size, test.samples, test.tolerance);
        }
    }
    // No successful load may leave error text behind.
    EXPECT_EQ(control.LastError(), QString());
}

// Only the array loaders are run here; a 0 keeps that side's natural length.
TEST_F(PictureLoaders, TargetSizeStretchesTheWholeImage) {
    struct Case {
        const char* name;
        int width;
        int height;
        QSize size;
        std::vector<Sample> samples;
    };
    // E.g. 0 x 50 gives 16 x 50, and the green top half becomes rows 0 to 24, so (12, 10) is half
    // green and (12, 45) transparent.
    const std::vector<Case> cases = {
        {"0 x 0 is the natural size", 0, 0, {16, 8}, {{7, 0, kRed}, {8, 0, kHalfGreen}}},
        {"0 x 50 keeps the width, stretches the height",
         0,
         50,
         {16, 50},
         {{2, 45, kRed}, {12, 10, kHalfGreen}, {12, 45, kTransparent}}},
        {"32 x 0 keeps the height", 32, 0, {32, 8}, {{10, 1, kRed}, {28, 1, kHalfGreen}}},
        {"larger in both scales up", 40, 20, {40, 20}, {{4, 10, kRed}, {36, 3, kHalfGreen}}},
        {"smaller in both scales down",
         4,
         2,
         {4, 2},
         {{0, 0, kRed}, {1, 1, kRed}, {3, 0, kHalfGreen}, {3, 1, kTransparent}}},
        {"one pixel", 1, 1, {1, 1}, {}},
    };
    // One PNG serves every case, so only the target size changes.
    const QByteArray png = EncodedImage(AlphaImage(), "png");
    for (const Case& test : cases) {
        for (Loader loader : {Loader::GdipArray, Loader::WicArray}) {
            SCOPED_TRACE(std::string(test.name) + " through " + LoaderName(loader));
            // A tolerance of 2 allows for blending where the stretch meets the edge between
            // halves.
            ExpectPicture(Load(loader, png, test.width, test.height), test.size, test.samples, 2);
        }
    }
}

// Only the imaging component loaders take a frame number.
TEST_F(PictureLoaders, ImagingComponentPicksTheFrame) {
    const QByteArray gif = TwoFrameGif();
    const std::vector<Sample> second = {
        {0, 0, kTransparent}, {1, 0, kTransparent}, {0, 1, kGreen}, {1, 1, kGreen}};
    for (Loader loader : {Loader::WicFile, Loader::WicArray}) {
        SCOPED_TRACE(LoaderName(loader));
        ExpectPicture(Load(loader, gif, 0, 0, 0), {2, 2}, {{0, 0, kRed}, {1, 1, kTransparent}});
        ExpectPicture(Load(loader, gif, 0, 0, 1), {2, 2}, second);
        // Frame 1 stretched to 4 x 6 keeps its transparent top row and green bottom row.
        ExpectPicture(Load(loader, gif, 4, 6, 1), {4, 6}, {{0, 0, kTransparent}, {3, 5, kGreen}},
                      2);
    }
    // Three frame loads per loader and none may set error text.
    EXPECT_EQ(control.LastError(), QString());
}

TEST_F(PictureLoaders, LoadedPictureShowsWithItsAlpha) {
    control.SetPicture(control.GdipLoadPictureArray(EncodedImage(AlphaImage(), "png")));
    // The control takes on the picture's size once the picture is set.
    ASSERT_EQ(control.size(), QSize(16, 8));
    EXPECT_TRUE(NearArgb(control.PixelARGB(2, 2), kRed));
    EXPECT_TRUE(NearArgb(control.PixelARGB(12, 1), kHalfGreen));
    EXPECT_TRUE(NearArgb(control.PixelARGB(12, 6), kTransparent));
}

TEST_F(PictureLoaders, BadInputGivesNoPicture) {
    const QByteArray png = EncodedImage(AlphaImage(), "png");
    const QByteArray jpeg = EncodedImage(OpaqueImage(), "jpg");
    const QByteArray bmp = EncodedImage(OpaqueImage(), "bmp");
    const QByteArray gif = OneFrameGif();
    // A vector drawing, which neither array loader is expected to turn into a picture.
    const QByteArray svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
        "<rect width='8' height='8' fill='red'/></svg>";
    const QString missing = PathIn("missing.png");
    const QString directory = PathIn("folder");
    // A directory where a file is expected.
    ASSERT_TRUE(QDir().mkdir(directory));
    const QString pipe = PathIn("pipe");
    // A named pipe made with POSIX mkfifo, a path that exists but is no regular file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // An existing file with no bytes, named as if it were PNG.
    const QString empty = FileOf(QByteArray(), "empty.png");
    // The PNG with its last 10 bytes cut off.
    const QString truncatedPng = FileOf(png.left(png.size() - 10), "truncated.png");

    struct Case {
        const char* name;
        std::function<PictureRef(AlphaBlendImage&)> load;
        bool setsLastError;  // otherwise LastError keeps the earlier failure's text
    };
    // Per the flags below, file failures and undecodable data through the drawing library leave
    // the earlier text, while most imaging component failures, empty arrays and bad sizes replace
    // it; frames past the last leave it.
    const std::vector<Case> cases = {
        {"missing file, drawing library",
         [&](AlphaBlendImage& c) { return c.GdipLoadPicture(missing); }, false},
        {"missing file, imaging component",
         [&](AlphaBlendImage& c) { return c.WicLoadPicture(missing); }, true},
        {"directory, drawing library",
         [&](AlphaBlendImage& c) { return c.GdipLoadPicture(directory); }, false},
        {"directory, imaging component",
         [&](AlphaBlendImage& c) { return c.WicLoadPicture(directory); }, true},
        {"named pipe, drawing library", [&](AlphaBlendImage& c) { return c.GdipLoadPicture(pipe); },
         false},
        {"named pipe, imaging component",
         [&](AlphaBlendImage& c) { return c.WicLoadPicture(pipe); }, true},
        {"empty file, drawing library",
         [&](AlphaBlendImage& c) { return c.GdipLoadPicture(empty); }, false},
        {"empty file, imaging component",
         [&](AlphaBlendImage& c) { return c.WicLoadPicture(empty); }, true},
        {"empty file name", [&](AlphaBlendImage& c) { return c.WicLoadPicture(QString()); }, true},
        {"truncated file, drawing library",
         [&](AlphaBlendImage& c) { return c.GdipLoadPicture(truncatedPng); }, false},
        {"truncated file, imaging component",
         [&](AlphaBlendImage& c) { return c.WicLoadPicture(truncatedPng); }, true},
        {"empty array, drawing library",
         [&](AlphaBlendImage& c) { return c.GdipLoadPictureArray(QByteArray()); }, true},
        {"empty array, imaging component",
         [&](AlphaBlendImage& c) { return c.WicLoadPictureArray(QByteArray()); }, true},
        {"corrupt array, drawing library",
         [&](AlphaBlendImage& c) { return c.GdipLoadPictureArray("not an image at all"); }, false},
        {"corrupt array, imaging component",
         [&](AlphaBlendImage& c) { return c.WicLoadPictureArray("not an image at all"); }, true},
        {"png with a corrupt header",
         [&](AlphaBlendImage& c) {
             // The first 8 bytes of a real PNG followed by 40 bytes of 'x'.
             return c.WicLoadPictureArray(png.left(8) + QByteArray(40, 'x'));
         },
         true},
        {"truncated png",
         [&](AlphaBlendImage& c) { return c.WicLoadPictureArray(png.left(png.size() - 10)); },
         true},
        {"truncated jpeg",
         [&](AlphaBlendImage& c) { return c.WicLoadPictureArray(jpeg.left(jpeg.size() - 1)); },
         true},
        {"truncated jpeg, drawing library",
         [&](AlphaBlendImage& c) { return c.GdipLoadPictureArray(jpeg.left(jpeg.size() - 1)); },
         false},
        {"truncated bmp",
         [&](AlphaBlendImage& c) { return c.WicLoadPictureArray(bmp.left(bmp.size() - 10)); },
         true},
        {"truncated bmp, drawing library",
         [&](AlphaBlendImage& c) { return c.GdipLoadPictureArray(bmp.left(bmp.size() - 10)); },
         false},
        {"truncated gif",
         [&](AlphaBlendImage& c) { return c.WicLoadPictureArray(gif.left(gif.size() - 3)); }, true},
        {"svg drawing, drawing library",
         [&](AlphaBlendImage& c) { return c.GdipLoadPictureArray(svg); }, false},
        {"svg drawing, imaging component",
         [&](AlphaBlendImage& c) { return c.WicLoadPictureArray(svg); }, true},
        {"frame past the last",
         [&](AlphaBlendImage& c) { return c.WicLoadPictureArray(TwoFrameGif(), 0, 0, 2); }, false},
        {"frame past the last of a file",
         [&](AlphaBlendImage& c) {
             // Frame 9 of a two-frame GIF read from a file.
             return c.WicLoadPicture(FileOf(TwoFrameGif(), "f.gif"), 0, 0, 9);
         },
         false},
        {"frame below 0",
         [&](AlphaBlendImage& c) { return c.WicLoadPictureArray(TwoFrameGif(), 0, 0, -1); }, true},
        {"negative width, drawing library",
         [&](AlphaBlendImage& c) { return c.GdipLoadPictureArray(png, -5, 0); }, true},
        {"negative height, imaging component",
         [&](AlphaBlendImage& c) { return c.WicLoadPictureArray(png, 0, -1); }, true},
        {"absurd size, drawing library",
         [&](AlphaBlendImage& c) { return c.GdipLoadPictureArray(png, 100000, 100000); }, true},
        {"absurd size, imaging component",
         [&](AlphaBlendImage& c) { return c.WicLoadPictureArray(png, INT_MAX, INT_MAX); }, true},
        {"absurd height from a file",
         [&](AlphaBlendImage& c) { return c.GdipLoadPicture(FileOf(png, "a.png"), 0, INT_MAX); },
         true},
    };
    // Never created, so loading it always fails.
    const QString sentinel = PathIn("sentinel");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case starts after a failure whose text names the sentinel path.
        control.WicLoadPicture(sentinel);  // leaves an earlier failure's text
        const QString earlier = control.LastError();
        // The assertion proves the sentinel's failure really set text, so a later equal text means
        // the case left it alone.
        ASSERT_TRUE(earlier.contains("sentinel"));
        // Every case must give a null picture.
        EXPECT_EQ(test.load(control), nullptr);
        if (test.setsLastError) {
            // A replacing failure must leave non-empty text that differs from the sentinel's.
            EXPECT_NE(control.LastError(), earlier);
            EXPECT_FALSE(control.LastError().isEmpty());
        } else {
            EXPECT_EQ(control.LastError(), earlier);
        }
    }
}

TEST_F(PictureLoaders, FailureTextNamesTheCause) {
    // A missing file through the imaging component must name the file in its text.
    control.WicLoadPicture(PathIn("nowhere.png"));
    EXPECT_TRUE(control.LastError().contains("nowhere.png")) << control.LastError().toStdString();
    // The reason as the system gives it in the locale the test runs in.
    const QString reason = QString::fromStdString(std::generic_category().message(ENOENT));
    // The text must also hold the system's message for ENOENT.
    EXPECT_TRUE(control.LastError().contains(reason)) << control.LastError().toStdString();
    control.WicLoadPictureArray(TwoFrameGif(), 0, 0, -1);
    // A frame below 0 must name the frame number it was given.
    EXPECT_TRUE(control.LastError().contains("-1")) << control.LastError().toStdString();
    control.GdipLoadPictureArray(EncodedImage(AlphaImage(), "png"), 70000, 70000);
    // A target size too large must state both sides as width x height.
    EXPECT_TRUE(control.LastError().contains("70000 x 70000")) << control.LastError().toStdString();
}

}  // namespace
}  // namespace brinemark::picture_control
