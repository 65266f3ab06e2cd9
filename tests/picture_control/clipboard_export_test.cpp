/*
 * Checks the two clipboard exports of AlphaBlendImage, which put a picture on the clipboard as a
 * device-independent bitmap block with either the 40-byte or the 124-byte header. Each test calls
 * the exports through the member pointers in kExports, then reads the result back from the Qt
 * clipboard, either as the raw block under the export's MIME type or as the image Qt decodes from
 * it. BlockPixel finds a pixel inside either kind of block, so the same pixel checks hold for both
 * exports. The tests need a running QGuiApplication, because Clipboard() dereferences the
 * application's clipboard.
 */
#include "picture_control/clipboard_export.h"

#include "picture_control/alpha_blend_image.h"
#include "tests/picture_control/image_files.h"
#include "tests/picture_control/picture_fixtures.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brinemark::picture_control {
namespace {

using testing::EncodedImage;
using testing::MakePicture;
using testing::NearArgb;
using testing::SolidPicture;

// Opaque magenta, used below both as a picture's colour and as the expected ground of a metafile.
constexpr QRgb kMagentaArgb = 0xFFFF00FF;

QClipboard& Clipboard() {
    // QGuiApplication::clipboard() needs an application object, so these tests fail without one.
    return *QGuiApplication::clipboard();
}

// Each value keeps only its low byte through the char cast, so the lists below use values 0 to
// 255.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int value : values) {
        bytes.append(static_cast<char>(value));
    }
    return bytes;
}

// 2 x 2: red, half-transparent green / transparent, half-transparent white.
PictureRef TwoByTwo() {
    // MakePicture has already cleared the image, but all four pixels are set here anyway.
    return MakePicture({2, 2}, [](QImage& image) {
        image.setPixel(0, 0, 0xFFFF0000);
        image.setPixel(1, 0, 0x8000FF00);
        image.setPixel(0, 1, 0x00000000);
        image.setPixel(1, 1, 0x80FFFFFF);
    });
}

// Its pixels as the blocks hold them: rows top to bottom, blue, green, red, straight alpha.
const QByteArray kTwoByTwoPixels = Bytes({0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x00, 0x80,  //
                                          0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x80});

// Width 2, height -2, 1 plane, 32 bits, bit fields, 16 bytes of pixels, then zeros.
const QByteArray kCommonFields =
    Bytes({0x02, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
           0x20, 0x00, 0x03, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00}) +
    QByteArray(16, '\0');
// Twelve bytes that both headers carry straight after the common fields; in the 40-byte block they
// sit between header and pixels, which is why BlockPixel starts that block's pixels at 52.
const QByteArray kColourMasks = Bytes({0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00,  //
                                       0xFF, 0x00, 0x00, 0x00});

// Pairs an export, called through a member pointer, with the MIME type its block is read back
// under.
struct Export {
    const char* name;
    bool (AlphaBlendImage::*call)(const PictureRef&);
    const char* mimeType;
};
// Exactly two entries: BlocksAreLaidOutByteForByte indexes them 0 and 1 and checks the other one
// as 1 - i.
const Export kExports[] = {
    {"GdipSetClipboardDib", &AlphaBlendImage::GdipSetClipboardDib, kDibMimeType},
    {"GdipSetClipboardDibV5", &AlphaBlendImage::GdipSetClipboardDibV5, kDibV5MimeType},
};

QByteArray ClipboardBlock(const char* mimeType) {
    const QMimeData* data = Clipboard().mimeData();
    // Gives an empty array when the clipboard has no data or no block of that type.
    return data == nullptr ? QByteArray() : data->data(mimeType);
}

// The straight ARGB pixel (x, y) of a block of either header.
QRgb BlockPixel(const QByteArray& block, int width, int x, int y) {
    // Only the first byte of the header size is read, which is enough because both 40 and 124 fit
    // in one byte.
    const int headerSize = static_cast<unsigned char>(block[0]);
    // For the 124-byte header the masks are inside the header, so pixels start at its end; e.g.
    // pixel (2, 2) of a width-4 block starts at 124 + (2 * 4 + 2) * 4 = 164.
    const int at = (headerSize == 40 ? 52 : headerSize) + (y * width + x) * 4;
    const auto byte = [&](int i) { return static_cast<unsigned char>(block[at + i]); };
    // The block stores blue, green, red, alpha, so bytes 2, 1, 0 give red, green, blue.
    return qRgba(byte(2), byte(1), byte(0), byte(3));
}

TEST(ClipboardExport, BlocksAreLaidOutByteForByte) {
    // 4 + 20 + 16 + 12 + 16 = 68 bytes; the V5 block adds 4 and 68 bytes after the masks, giving a
    // 124-byte header and 140 bytes in all.
    const QByteArray dib = Bytes({40, 0, 0, 0}) + kCommonFields + kColourMasks + kTwoByTwoPixels;
    const QByteArray dibV5 = Bytes({124, 0, 0, 0}) + kCommonFields + kColourMasks +
                             Bytes({0x00, 0x00, 0x00, 0xFF}) + QByteArray(68, '\0') +
                             kTwoByTwoPixels;
    // These guard the expected blocks themselves, so a wrong table is not reported as an export
    // fault.
    ASSERT_EQ(dib.size(), 68);
    ASSERT_EQ(dibV5.size(), 140);
    const QByteArray expected[] = {dib, dibV5};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kExports[i].name);
        AlphaBlendImage control;
        // Clearing first means the block read back can only come from this call.
        Clipboard().clear();
        ASSERT_TRUE((control.*kExports[i].call)(TwoByTwo()));
        // Comparing hex text with spaces makes a failure show exactly which byte differs.
        EXPECT_EQ(ClipboardBlock(kExports[i].mimeType).toHex(' ').toStdString(),
                  expected[i].toHex(' ').toStdString());
        // Each export replaces the clipboard: only its own block is there.
        EXPECT_TRUE(ClipboardBlock(kExports[1 - i].mimeType).isEmpty());
    }
}

// Pixel (1, 1) is not checked here; the exact values of the other three must survive Qt's own
// decoding of the block.
TEST(ClipboardExport, OtherProgramsGetTheStandardImage) {
    for (const Export& exporter : kExports) {
        SCOPED_TRACE(exporter.name);
        AlphaBlendImage control;
        ASSERT_TRUE((control.*exporter.call)(TwoByTwo()));
        // Converted to straight ARGB so pixel() can be compared with straight-alpha expectations;
        // (0, 1) is fully transparent and NearArgb accepts it whatever its colour.
        const QImage image = Clipboard().image().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(2, 2));
        EXPECT_TRUE(NearArgb(image.pixel(0, 0), 0xFFFF0000, 0));
        EXPECT_TRUE(NearArgb(image.pixel(1, 0), 0x8000FF00, 0));
        EXPECT_TRUE(NearArgb(image.pixel(0, 1), 0x00000000, 0));
    }
}

TEST(ClipboardExport, PixelsAreExportedWithoutTheColourKey) {
    struct Case {
        const char* name;
        std::function<PictureRef()> picture;
        std::int32_t maskColor;
        QRgb corner;  // exported pixel (0, 0)
        QRgb centre;  // exported pixel (2, 2)
    };
    const std::vector<Case> cases = {
        {"a bitmap without alpha is opaque, its key colour kept",
         [] {
             // An RGB32 picture has no alpha; its colour equals the mask colour, yet the exported
             // corner stays opaque magenta.
             return SolidPicture({4, 4}, kMagentaArgb, QImage::Format_RGB32);
         },
         0xFF00FF, kMagentaArgb, kMagentaArgb},
        {"a metafile stands on its magenta ground",
         [] {
             // MakePicture leaves (0, 0) transparent, and the export is expected to show magenta
             // there, while the painted square at (2, 2) comes out blue.
             return MakePicture(
                 {4, 4},
                 [](QImage& image) {
                     QPainter painter(&image);
                     painter.fillRect(2, 2, 2, 2, QColor::fromRgba(0xFF0000FF));
                 },
                 QImage::Format_ARGB32, PictureKind::Metafile);
         },
         -1, kMagentaArgb, 0xFF0000FF},
        {"a loaded icon keeps its alpha",
         [] {
             // A separate control loads the icon, so the exporting control starts with no state
             // from loading.
             AlphaBlendImage loader;
             QImage image(4, 4, QImage::Format_ARGB32);
             image.fill(QColor::fromRgba(0x40FF0000));
             // PNG keeps the 0x40 alpha, which must reach the block unchanged apart from rounding.
             return loader.GdipLoadPictureArray(EncodedImage(image, "png"));
         },
         0xFF00FF, 0x40FF0000, 0x40FF0000},
    };
    for (const Case& test : cases) {
        for (const Export& exporter : kExports) {
            SCOPED_TRACE(std::string(test.name) + " through " + exporter.name);
            AlphaBlendImage control;
            // The mask colour is set before the export call, since the expectations depend on it.
            control.SetMaskColor(test.maskColor);
            // test.picture() is called once per export, so each export gets a fresh picture.
            ASSERT_TRUE((control.*exporter.call)(test.picture()));
            const QByteArray block = ClipboardBlock(exporter.mimeType);
            ASSERT_FALSE(block.isEmpty());
            // A tolerance of 2 allows for rounding when alpha is premultiplied and undone.
            EXPECT_TRUE(NearArgb(BlockPixel(block, 4, 0, 0), test.corner, 2));
            EXPECT_TRUE(NearArgb(BlockPixel(block, 4, 2, 2), test.centre, 2));
        }
    }
}

// Exporting a different picture must not replace or resize the picture the control shows.
TEST(ClipboardExport, ControlKeepsItsOwnPicture) {
    AlphaBlendImage control;
    control.SetMaskColor(-1);
    const PictureRef shown = SolidPicture({4, 4}, 0xFF00FF00);
    control.SetPicture(shown);
    ASSERT_TRUE(control.GdipSetClipboardDib(SolidPicture({6, 6}, 0xFFFF0000)));
    EXPECT_EQ(control.Picture(), shown);
    EXPECT_EQ(control.size(), QSize(4, 4));
    // PixelARGB reads what the control shows, which must still be green after the red 6 x 6
    // export.
    EXPECT_TRUE(NearArgb(control.PixelARGB(1, 1), 0xFF00FF00));
}

TEST(ClipboardExport, NoPixelsLeaveTheClipboardAsItWas) {
    struct Case {
        const char* name;
        PictureRef picture;
        bool setsLastError;
    };
    const std::vector<Case> cases = {
        {"none", nullptr, false},
        {"an empty picture", PictureObject::FromImage(QImage()), false},
        {"a picture that cannot be rendered",
         std::make_shared<testing::DamagedPicture>(QImage(4, 4, QImage::Format_RGB32)), true},
    };
    for (const Case& test : cases) {
        for (const Export& exporter : kExports) {
            SCOPED_TRACE(std::string(test.name) + " through " + exporter.name);
            // Text set before each export is what must still be there when the export fails.
            Clipboard().setText("before");
            AlphaBlendImage control;
            EXPECT_FALSE((control.*exporter.call)(test.picture));
            EXPECT_EQ(Clipboard().text(), "before");
            // Only the damaged picture, whose Render throws, is expected to set LastError; the
            // null and empty pictures fail without text.
            EXPECT_EQ(control.LastError().isEmpty(), !test.setsLastError);
        }
    }
}

}  // namespace
}  // namespace brinemark::picture_control
