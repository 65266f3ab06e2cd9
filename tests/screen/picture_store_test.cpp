/*
 * Checks the picture store `Res` against the picture files of the source tree: the cells it cuts
 * from each sheet, its named images, their sizes and pixel formats, the parts of large images it
 * hands out, the identity of repeated lookups, the errors for bad lookups and the colour keys of
 * counters. `CellImage` and `NamedImage` go through the store's single instance, while
 * `PictureFile` reads a file straight from the source folder, so each test compares what the store
 * gives against the file itself. The tables `kSheets` and `kImages` drive several tests at once.
 * Every test shares that one instance, so the part tests also check that an answer does not depend
 * on which requests came before it.
 */
#include "screen/picture_store.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace brinemark::screen {
namespace {

// The image of one cell of a sheet, taken from the object the store returns for it; `sheetIndex`
// picks between sheets that share one `Sheet` value, as the escort's plain and moved tiles.
QImage CellImage(Sheet sheet, int cell, int sheetIndex = 0) {
    return Res::Instance().Cell(sheet, cell, sheetIndex)->Image();
}

// The image stored under `name`; `index` is 0 for names with a single picture, while `Isea` and
// `IbootVII` use 1 and 2.
QImage NamedImage(ImageName name, int index = 0) {
    return Res::Instance().Image(name, index)->Image();
}

// A picture's own file in the source tree, read past the store and the build.
QString SourcePath(const char* file) {
    // `BRINEMARK_PICTURES_DIR` is pasted next to a string literal, so the build must define it as
    // a quoted path.
    return QStringLiteral(BRINEMARK_PICTURES_DIR "/") + QString::fromLatin1(file);
}

// A file that cannot be read gives a null `QImage`, which the callers assert against before
// comparing.
QImage PictureFile(const char* file) {
    return QImage(SourcePath(file));
}

// One sheet as the store should cut it: its source file, how many cells it has and the size every
// cell must have.
struct SheetCase {
    Sheet sheet;
    int sheetIndex;
    const char* file;
    int cells;
    QSize cellSize;
};

// A cell's width is the sheet's width divided by its cell count, rounded down: the weather sheet
// is 411 wide, and 411 / 4 gives cells of 102.
const std::vector<SheetCase> kSheets = {
    {Sheet::PCDayNight, 0, "day_night.png", 2, {90, 90}},
    {Sheet::PCEscort, 0, "escort_classes.png", 9, {90, 90}},
    {Sheet::PCEscort, 1, "escort_classes_moved.png", 9, {90, 90}},
    {Sheet::PCFrei, 0, "merchant_ships.png", 3, {90, 90}},
    {Sheet::PCAir, 0, "air_support.jpg", 3, {90, 90}},
    {Sheet::PCSOE, 0, "rank_insignia.png", 4, {90, 90}},
    {Sheet::PCWh, 0, "weather_skies.jpg", 4, {102, 106}},
};

TEST(Res, EveryCellHasTheCellSizeOfItsSheet) {
    // The trace names the file and the cell, so a failure points at one tile.
    for (const SheetCase& c : kSheets) {
        for (int cell = 0; cell < c.cells; ++cell) {
            SCOPED_TRACE(std::string(c.file) + " cell " + std::to_string(cell));
            EXPECT_EQ(CellImage(c.sheet, cell, c.sheetIndex).size(), c.cellSize);
        }
    }
}

TEST(Res, CellKIsCutAtKTimesTheRoundedDownCellWidth) {
    for (const SheetCase& c : kSheets) {
        const QImage file = PictureFile(c.file);
        ASSERT_FALSE(file.isNull()) << c.file;
        // The file is converted to the format of the store's cell 0 first, because `QImage`
        // equality also compares formats and would fail on that alone.
        const QImage sheet = file.convertToFormat(CellImage(c.sheet, 0, c.sheetIndex).format());
        // For the weather sheet, 411 / 4 = 102, so cell 3 starts at 306 and the last three columns
        // (408 to 410) belong to no cell.
        const int cellWidth = sheet.width() / c.cells;
        for (int cell = 0; cell < c.cells; ++cell) {
            SCOPED_TRACE(std::string(c.file) + " cell " + std::to_string(cell));
            EXPECT_EQ(CellImage(c.sheet, cell, c.sheetIndex),
                      sheet.copy(cell * cellWidth, 0, cellWidth, sheet.height()));
        }
    }
}

// Pins down the rounding: 3 x 102 = 306. The comparison at 307 must fail, which shows the cut is
// not shifted by one column and that no width of 411 / 4 rounded up is used.
TEST(Res, WeatherCellThreeStartsAt306AndTheLastThreeColumnsAreUnused) {
    const QImage cell = CellImage(Sheet::PCWh, 3);
    const QImage sheet = PictureFile("weather_skies.jpg").convertToFormat(cell.format());
    ASSERT_EQ(sheet.size(), QSize(411, 106));
    EXPECT_EQ(cell.width(), 102);
    EXPECT_EQ(cell, sheet.copy(306, 0, 102, 106));
    EXPECT_NE(cell, sheet.copy(307, 0, 102, 106));
}

// Index 0 and index 1 of the escort sheet must differ in every one of the 9 cells, so neither
// index falls back to the other sheet.
TEST(Res, TheEscortSheetIndexPicksThePlainOrTheMovedTiles) {
    for (int cell = 0; cell < 9; ++cell) {
        SCOPED_TRACE(cell);
        EXPECT_NE(CellImage(Sheet::PCEscort, cell, 0), CellImage(Sheet::PCEscort, cell, 1));
    }
}

// A named image with its index, the size it must have and the source file holding its pixels.
struct ImageCase {
    ImageName name;
    int index;
    QSize size;
    const char* file;
};

// `CMDMoveDetAt` and `CMDEncounter` both name `button_combat_cycle.png`, which
// `TheEndOfCycleButtonShowsTheEncounterPicture` relies on.
const std::vector<ImageCase> kImages = {
    {ImageName::Isea, 1, {1920, 1080}, "sea_day.jpg"},
    {ImageName::Isea, 2, {1920, 1080}, "sea_night.jpg"},
    {ImageName::IbootVII, 1, {60, 60}, "uboat.png"},
    {ImageName::IbootVII, 2, {60, 60}, "uboat_detected.png"},
    {ImageName::WindowIcon, 0, {32, 32}, "window_icon.png"},
    {ImageName::CMD_Move, 0, {60, 60}, "button_move.png"},
    {ImageName::CMDEncounter, 0, {60, 60}, "button_combat_cycle.png"},
    {ImageName::CMDNewConvoy, 0, {60, 60}, "button_new_convoy.png"},
    {ImageName::CMDMoveAttack, 0, {60, 60}, "button_incoming_hits.png"},
    {ImageName::CMDAttackBoot, 0, {60, 60}, "button_uboat_damage.png"},
    {ImageName::CMDHFDF, 0, {60, 60}, "button_hfdf.png"},
    {ImageName::CMD_Radar271, 0, {60, 60}, "button_radar271.png"},
    {ImageName::CMDASDIC, 0, {60, 60}, "button_asdic.png"},
    {ImageName::CMDCVE, 0, {60, 60}, "button_cve.png"},
    {ImageName::CMDAWE, 0, {60, 60}, "button_long_range_air.png"},
    {ImageName::CMDDepth, 0, {60, 60}, "button_depth_charge.png"},
    {ImageName::CMDHedge, 0, {60, 60}, "button_hedgehog.png"},
    {ImageName::CMDMoveDetAt, 0, {60, 60}, "button_combat_cycle.png"},
    {ImageName::CMD_Log, 0, {50, 50}, "log_book.jpg"},
    {ImageName::Image1, 0, {500, 391}, "operations_map.jpg"},
    {ImageName::IContact, 0, {30, 30}, "contact_report.png"},
    {ImageName::IConvoy, 0, {29, 180}, "convoy_column.jpg"},
    {ImageName::IShipTemplate, 0, {60, 60}, "escort_template.png"},
    {ImageName::IbootTemplate, 0, {90, 90}, "uboat_template.png"},
    {ImageName::LogBackground, 0, {2048, 1254}, "service_log_paper.jpg"},
};

TEST(Res, EveryImageHasItsSize) {
    for (const ImageCase& c : kImages) {
        // The trace packs the name and the index into one number, for example name value 3 with
        // index 2 gives 32; this reads unambiguously only while indexes stay below 10.
        SCOPED_TRACE(static_cast<int>(c.name) * 10 + c.index);
        EXPECT_EQ(NamedImage(c.name, c.index).size(), c.size);
    }
}

TEST(Res, EveryImageHasThePixelsOfItsPictureFile) {
    // Most pictures reach the program as pixels the build decoded: a picture redrawn without
    // its pixels decoded anew, or pixels filed under another name, shows here.
    for (const ImageCase& c : kImages) {
        SCOPED_TRACE(c.file);
        const QImage file = PictureFile(c.file);
        ASSERT_FALSE(file.isNull());
        // The file is converted to ARGB32 when it has an alpha channel and to RGB32 otherwise,
        // which are the two formats the store is expected to produce.
        EXPECT_EQ(NamedImage(c.name, c.index),
                  file.convertToFormat(file.hasAlphaChannel() ? QImage::Format_ARGB32
                                                              : QImage::Format_RGB32));
    }
}

TEST(Res, EveryPictureComesOutAs32BitEvenFromThe256ColourSheet) {
    // The day/night sheet file is 8-bit indexed, so this test is what proves the store converts
    // even a palette picture to 32 bits.
    ASSERT_EQ(PictureFile("day_night.png").format(), QImage::Format_Indexed8);
    const auto is32Bit = [](const QImage& image) {
        return image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32;
    };
    for (const SheetCase& c : kSheets) {
        SCOPED_TRACE(c.file);
        EXPECT_TRUE(is32Bit(CellImage(c.sheet, 0, c.sheetIndex)));
    }
    for (const ImageCase& c : kImages) {
        SCOPED_TRACE(static_cast<int>(c.name) * 10 + c.index);
        EXPECT_TRUE(is32Bit(NamedImage(c.name, c.index)));
    }
    // The seas are opaque: painted every redraw, they must blit without blending.
    EXPECT_EQ(NamedImage(ImageName::Isea, 1).format(), QImage::Format_RGB32);
    EXPECT_EQ(NamedImage(ImageName::Isea, 2).format(), QImage::Format_RGB32);
}

// The store hands out pointers: the same lookup must give the same pointer, and a different sheet
// index or cell must give a different one.
TEST(Res, TheSameLookupReturnsTheSameObject) {
    Res& res = Res::Instance();
    EXPECT_EQ(res.Cell(Sheet::PCEscort, 4, 1), res.Cell(Sheet::PCEscort, 4, 1));
    EXPECT_NE(res.Cell(Sheet::PCEscort, 4, 1), res.Cell(Sheet::PCEscort, 4, 0));
    EXPECT_NE(res.Cell(Sheet::PCEscort, 4, 1), res.Cell(Sheet::PCEscort, 5, 1));
    EXPECT_EQ(res.Image(ImageName::Isea, 2), res.Image(ImageName::Isea, 2));
    EXPECT_NE(res.Image(ImageName::Isea, 1), res.Image(ImageName::Isea, 2));
    // A lookup that succeeds gives a non-empty picture.
    EXPECT_FALSE(res.Image(ImageName::Isea, 1)->IsEmpty());
}

// The largest difference of one channel between two pictures of the same size.
int LargestChannelDifference(const QImage& a, const QImage& b) {
    // Both pictures are converted to RGB32, so alpha is ignored and only the three colour channels
    // are compared; the caller must pass pictures of equal size.
    const QImage one = a.convertToFormat(QImage::Format_RGB32);
    const QImage two = b.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb p = one.pixel(x, y);
            const QRgb q = two.pixel(x, y);
            // This is the largest absolute difference of red, green or blue at any pixel; for
            // example, pixels (10, 20, 30) and (14, 20, 22) give 8.
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

// The day sea of the raw picture keeps its colours in a palette of 256: no channel is off by
// more than this (a 6% step of one channel, invisible in the texture of the sea).
constexpr int kPaletteTolerance = 8;

// A part may be larger than asked for, but over the area both share it must match the whole image,
// within the tolerance of the case.
TEST(Res, APartOfAnImageHasThePixelsOfTheWholeImage) {
    struct PartCase {
        ImageName name;
        int index;
        QSize size;
        int tolerance;  // the largest channel difference allowed
    };
    // The day sea is compared with the tolerance of its 256-colour palette; every other case must
    // match exactly.
    const std::vector<PartCase> cases = {
        {ImageName::Isea, 1, {1865, 831}, kPaletteTolerance},  // as much as the window shows
        {ImageName::Isea, 2, {1865, 831}, 0},  // the night sea has fewer than 256 colours
        {ImageName::LogBackground, 0, {700, 500}, 0},
        {ImageName::Image1, 0, {500, 276}, 0},
        {ImageName::IContact, 0, {40, 40}, 0},  // more than the whole image: all of it
    };
    for (const PartCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.name) * 10 + c.index);
        const QImage part = Res::Instance().ImagePart(c.name, c.index, c.size);
        const QImage whole = NamedImage(c.name, c.index);
        // The compared area is the request clipped to the whole image: `IContact` asked at 40 x 40
        // against its 30 x 30 image compares 30 x 30.
        const QRect shown = QRect(QPoint(0, 0), c.size) & whole.rect();
        ASSERT_GE(part.width(), shown.width());
        ASSERT_GE(part.height(), shown.height());
        EXPECT_LE(LargestChannelDifference(part.copy(shown), whole.copy(shown)), c.tolerance);
    }
}

// For the shown size, a sea comes as the raw palette picture. For a larger request it comes from
// the decoded JPEG, and the area both share matches the raw picture within the tolerance.
// `cacheKey` equality shows the same image data is handed out again, not a new decode.
TEST(Res, TheSeasTheWindowShowsAreReadFromRawPicturesBesideTheProgram) {
    for (const int sea : {1, 2}) {
        SCOPED_TRACE(sea);
        // Not decoded at all: the build decoded the shown part of the JPEG once, into indexes
        // of a palette, and every colour of the palette is opaque.
        const QImage part = Res::Instance().ImagePart(ImageName::Isea, sea, {1865, 831});
        // The raw picture is 8-bit indexed with a full 256-colour palette and no alpha, exactly
        // 1865 x 831.
        EXPECT_EQ(part.format(), QImage::Format_Indexed8);
        EXPECT_EQ(part.colorCount(), 256);
        EXPECT_FALSE(part.hasAlphaChannel());
        EXPECT_EQ(part.size(), QSize(1865, 831));
        // More than the raw picture holds comes from the JPEG, with the same pixels or as near.
        const QImage more = Res::Instance().ImagePart(ImageName::Isea, sea, {1900, 1000});
        ASSERT_GE(more.width(), 1900);
        // The first 1865 x 831 of the larger picture is compared with the raw part: the day sea
        // may differ by up to 8, the night sea not at all.
        EXPECT_LE(LargestChannelDifference(more.copy(0, 0, 1865, 831), part),
                  sea == 1 ? kPaletteTolerance : 0);
        // A window of the shown size still gets the raw picture once a larger one has asked
        // for more: what a window shows does not depend on the windows before it.
        EXPECT_EQ(Res::Instance().ImagePart(ImageName::Isea, sea, {1865, 831}).cacheKey(),
                  part.cacheKey());
    }
    // The map keeps every colour of its fine lines, exactly the JPEG's, in the 32 bits it is
    // painted in: the whole map, the very image the store hands out.
    const QImage map = Res::Instance().ImagePart(ImageName::Image1, 0, {500, 391});
    // The map's part at its full size is the very image `NamedImage` returns, in RGB32.
    EXPECT_EQ(map.format(), QImage::Format_RGB32);
    EXPECT_EQ(map.cacheKey(), NamedImage(ImageName::Image1).cacheKey());
}

// The request sizes fix where the raw picture stops: 1866 x 831 is one column wider than the raw
// picture, so it gets the whole decoded image, while 1000 x 500 and 1865 x 831 get the raw part
// even after the larger request.
TEST(Res, WhatAPartRequestGetsDoesNotDependOnEarlierRequests) {
    // A window larger than the raw picture shows the whole sea; a window of the usual size
    // opened after it still gets the raw picture, as if the larger one had never been.
    Res& res = Res::Instance();
    for (const int sea : {1, 2}) {
        SCOPED_TRACE(sea);
        const QImage whole = res.ImagePart(ImageName::Isea, sea, {1900, 1000});
        EXPECT_EQ(whole.cacheKey(), NamedImage(ImageName::Isea, sea).cacheKey());
        const QImage part = res.ImagePart(ImageName::Isea, sea, {1865, 831});
        EXPECT_EQ(part.format(), QImage::Format_Indexed8);
        EXPECT_EQ(res.ImagePart(ImageName::Isea, sea, {1000, 500}).cacheKey(), part.cacheKey());
        EXPECT_EQ(res.ImagePart(ImageName::Isea, sea, {1866, 831}).cacheKey(), whole.cacheKey());
    }
}

// A smaller request after a larger one reuses the image already made. A zero size gives a null
// image. `Isea` has only indexes 1 and 2, so index 3 throws `std::out_of_range`.
TEST(Res, AskingAgainForAPartDecodesNothing) {
    Res& res = Res::Instance();
    const QImage part = res.ImagePart(ImageName::Isea, 2, {1000, 700});
    EXPECT_EQ(res.ImagePart(ImageName::Isea, 2, {1000, 700}).cacheKey(), part.cacheKey());
    EXPECT_EQ(res.ImagePart(ImageName::Isea, 2, {800, 600}).cacheKey(), part.cacheKey());
    EXPECT_TRUE(res.ImagePart(ImageName::Isea, 2, {0, 0}).isNull());
    EXPECT_THROW(res.ImagePart(ImageName::Isea, 3, {10, 10}), std::out_of_range);
}

TEST(Res, TheEndOfCycleButtonShowsTheEncounterPicture) {
    // Both names must give equal pixels, because both table entries point at one file.
    EXPECT_EQ(NamedImage(ImageName::CMDMoveDetAt), NamedImage(ImageName::CMDEncounter));
}

TEST(Res, TheWindowIconIsAMonogramOnATransparentGroundInThreeSizes) {
    // The window icon is of kind `Icon`, not a plain picture.
    EXPECT_EQ(Res::Instance().Image(ImageName::WindowIcon)->Type(),
              picture_control::PictureKind::Icon);
    const QImage icon = NamedImage(ImageName::WindowIcon);
    // The four corner pixels of the 32 x 32 icon must be fully transparent.
    for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)}) {
        EXPECT_EQ(qAlpha(icon.pixel(corner)), 0);
    }
    int blue = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb p = icon.pixel(x, y);
            // Counts opaque pixels whose blue is more than twice their red; more than 150 of the
            // 1024 must be such.
            blue += qAlpha(p) == 255 && qBlue(p) > 2 * qRed(p) ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 150);
    // The `:/` prefix reads the icon from the Qt resources built into the program, which must hold
    // three images.
    QImageReader reader(":/brinemark/pictures/window_icon.ico");
    EXPECT_EQ(reader.imageCount(), 3);
}

TEST(Res, TheIconsImagesDecodedByTheBuildAreThoseOfTheIconFile) {
    // The icon file is read from the source tree with the "ico" format forced, and each of its
    // three images must equal the one the build embedded under `#k`.
    QImageReader reader(SourcePath("window_icon.ico"), "ico");
    ASSERT_EQ(reader.imageCount(), 3);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(reader.jumpToImage(k));
        EXPECT_EQ(EmbeddedImage("window_icon.ico#" + std::to_string(k)), reader.read());
    }
    // Asking for a fourth icon image, or for a sea that is never embedded, gives a null image.
    EXPECT_TRUE(EmbeddedImage("window_icon.ico#3").isNull());
    EXPECT_TRUE(EmbeddedImage("sea_day.jpg").isNull()) << "the seas stay JPEGs";
}

// A cell lookup that must throw, with the part of the message that names the sheet and the index.
struct BadCell {
    Sheet sheet;
    int cell;
    int sheetIndex;
    const char* named;  // what the message must say
};

TEST(Res, ACellOutsideItsSheetThrowsNamingTheSheetAndTheIndex) {
    // Two message forms: "<sheet> (<index>) has no cell <n>" for a cell out of range and "<sheet>
    // has no sheet <n>" for an index out of range; an unknown enum value is named by its number.
    const std::vector<BadCell> cases = {
        {Sheet::PCWh, 4, 0, "PCWh (0) has no cell 4"},
        {Sheet::PCWh, -1, 0, "PCWh (0) has no cell -1"},
        {Sheet::PCEscort, 9, 1, "PCEscort (1) has no cell 9"},
        {Sheet::PCEscort, 0, 2, "PCEscort has no sheet 2"},
        {Sheet::PCDayNight, 0, 1, "PCDayNight has no sheet 1"},
        {Sheet::PCSOE, 4, 0, "PCSOE (0) has no cell 4"},
        {static_cast<Sheet>(42), 0, 0, "unknown sheet 42"},
    };
    for (const BadCell& c : cases) {
        SCOPED_TRACE(c.named);
        try {
            Res::Instance().Cell(c.sheet, c.cell, c.sheetIndex);
            // Only `std::out_of_range` is caught, so any other exception escapes and fails the
            // test as well.
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& error) {
            // Only the named substring must appear, so the message may carry more text around it.
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
}

TEST(Res, AnImageIndexOutsideItsRangeThrowsNamingTheImageAndTheIndex) {
    // Both ends of the range are tried: `Isea` fails at 0 and at 3, and single images fail at
    // index 1 and at -1.
    const std::vector<std::pair<std::pair<ImageName, int>, const char*>> cases = {
        {{ImageName::Isea, 0}, "image Isea has no index 0"},
        {{ImageName::Isea, 3}, "image Isea has no index 3"},
        {{ImageName::IbootVII, 0}, "image IbootVII has no index 0"},
        {{ImageName::CMD_Move, 1}, "image CMD_Move has no index 1"},
        {{ImageName::Image1, -1}, "image Image1 has no index -1"},
        {{static_cast<ImageName>(99), 0}, "unknown image 99"},
    };
    for (const auto& [lookup, named] : cases) {
        SCOPED_TRACE(named);
        try {
            Res::Instance().Image(lookup.first, lookup.second);
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& error) {
            EXPECT_NE(std::string(error.what()).find(named), std::string::npos) << error.what();
        }
    }
}

// What a counter with a colour key leaves out: pixels of alpha 0 and pixels of the key colour.
bool Hidden(QRgb pixel, QRgb key) {
    // The mask compares the colour bits only, so a key written without an alpha byte (such as
    // 0xFFFFFF) still matches an opaque pixel of that colour.
    return qAlpha(pixel) == 0 || (pixel & 0x00FFFFFF) == (key & 0x00FFFFFF);
}

// A keyed picture: the tile inside must not be hidden, except in its rounded corners, and its four
// outer corners must be hidden exactly when `cornersHidden` is set.
struct KeyCase {
    std::string what;
    QImage image;
    QRgb key;
    int margin;  // the tile's straight edges lie this far inside the picture
    int radius;  // its rounded corners reach this far in
    bool cornersHidden;
};

// Escorts, U-boat tiles, templates and buttons key white; rank insignia key black; stragglers key
// magenta, with no margin and no corners to hide.
std::vector<KeyCase> KeyCases() {
    constexpr QRgb kWhite = 0xFFFFFF;
    constexpr QRgb kBlack = 0x000000;
    constexpr QRgb kMagenta = 0xFF00FF;
    std::vector<KeyCase> cases;
    for (int sheetIndex = 0; sheetIndex < 2; ++sheetIndex) {
        for (int cell = 0; cell < 9; ++cell) {
            cases.push_back({"PCEscort(" + std::to_string(sheetIndex) + ") " + std::to_string(cell),
                             CellImage(Sheet::PCEscort, cell, sheetIndex), kWhite, 3, 12, true});
        }
    }
    for (int index = 1; index <= 2; ++index) {
        cases.push_back({"IbootVII(" + std::to_string(index) + ")",
                         NamedImage(ImageName::IbootVII, index), kWhite, 2, 9, true});
    }
    for (int cell = 0; cell < 4; ++cell) {
        cases.push_back(
            {"PCSOE " + std::to_string(cell), CellImage(Sheet::PCSOE, cell), kBlack, 3, 12, true});
    }
    // Straggler counters key magenta: nothing of theirs may vanish, corners included.
    for (int cell = 0; cell < 3; ++cell) {
        cases.push_back({"PCFrei " + std::to_string(cell), CellImage(Sheet::PCFrei, cell), kMagenta,
                         0, 0, false});
    }
    const std::vector<std::pair<ImageName, const char*>> tiles = {
        {ImageName::CMD_Move, "CMD_Move"},
        {ImageName::CMDEncounter, "CMDEncounter"},
        {ImageName::CMDNewConvoy, "CMDNewConvoy"},
        {ImageName::CMDMoveAttack, "CMDMoveAttack"},
        {ImageName::CMDAttackBoot, "CMDAttackBoot"},
        {ImageName::CMDHFDF, "CMDHFDF"},
        {ImageName::CMD_Radar271, "CMD_Radar271"},
        {ImageName::CMDASDIC, "CMDASDIC"},
        {ImageName::CMDCVE, "CMDCVE"},
        {ImageName::CMDAWE, "CMDAWE"},
        {ImageName::CMDDepth, "CMDDepth"},
        {ImageName::CMDHedge, "CMDHedge"},
        {ImageName::IShipTemplate, "IShipTemplate"},
    };
    for (const auto& [name, label] : tiles) {
        cases.push_back({label, NamedImage(name), kWhite, 2, 9, true});
    }
    cases.push_back({"IbootTemplate", NamedImage(ImageName::IbootTemplate), kWhite, 3, 12, true});
    cases.push_back({"IContact", NamedImage(ImageName::IContact), kWhite, 2, 6, true});
    return cases;
}

TEST(Res, KeyedPicturesAreTransparentOutsideTheirTilesAndWholeInside) {
    for (const KeyCase& c : KeyCases()) {
        SCOPED_TRACE(c.what);
        const QImage& image = c.image;
        const int w = image.width();
        const int h = image.height();
        // The four outermost pixels lie outside the rounded tile, so for every case but the
        // stragglers they must vanish under the key.
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)}) {
            EXPECT_EQ(Hidden(image.pixel(corner), c.key), c.cornersHidden)
                << "corner " << corner.x() << "," << corner.y();
        }
        int holes = 0;
        // The loop scans the area inside the margin, and `inCross` drops only the radius-by-radius
        // squares at its corners. For a 90 x 90 escort tile with margin 3 and radius 12, it checks
        // rows and columns 3 to 86, skipping points where both x and y fall outside 12 to 77.
        for (int y = c.margin; y < h - c.margin; ++y) {
            for (int x = c.margin; x < w - c.margin; ++x) {
                const bool inCross =
                    (x >= c.radius && x < w - c.radius) || (y >= c.radius && y < h - c.radius);
                if (inCross && Hidden(image.pixel(x, y), c.key)) {
                    ++holes;
                }
            }
        }
        // A single key-coloured or transparent pixel inside the tile's cross fails the case.
        EXPECT_EQ(holes, 0);
    }
}

// Pixels of exactly one colour in a band of rows.
int CountColour(const QImage& image, QRgb colour, int top, int bottom) {
    // The band runs from `top` up to `bottom`, not including it; alpha is ignored.
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += (image.pixel(x, y) & 0x00FFFFFF) == (colour & 0x00FFFFFF) ? 1 : 0;
        }
    }
    return count;
}

TEST(Res, WhatMustSurviveTheKeyIsDrawnInNearWhiteOrNearBlack) {
    // Near-white (0xFEFEFE) is one step off the white key and near-black (0x010101) one step off
    // the black key, so text drawn in them survives the key while pure white or black would
    // vanish.
    constexpr QRgb kNearWhite = 0xFEFEFE;
    constexpr QRgb kNearBlack = 0x010101;
    for (int sheetIndex = 0; sheetIndex < 2; ++sheetIndex) {
        for (int cell = 0; cell < 9; ++cell) {
            SCOPED_TRACE("PCEscort class name " + std::to_string(cell));
            // Rows 3 to 17 of each escort cell hold the class name, which must have more than 20
            // near-white pixels.
            EXPECT_GT(CountColour(CellImage(Sheet::PCEscort, cell, sheetIndex), kNearWhite, 3, 18),
                      20);
        }
    }
    for (int cell = 0; cell < 4; ++cell) {
        SCOPED_TRACE("PCSOE rank " + std::to_string(cell));
        EXPECT_GT(CountColour(CellImage(Sheet::PCSOE, cell), kNearBlack, 0, 90), 30);
    }
    for (int index = 1; index <= 2; ++index) {
        SCOPED_TRACE("IbootVII tile " + std::to_string(index));
        // Each U-boat tile must keep more than 500 near-white pixels over its full 60 rows.
        EXPECT_GT(CountColour(NamedImage(ImageName::IbootVII, index), kNearWhite, 0, 60), 500);
    }
}

}  // namespace
}  // namespace brinemark::screen
