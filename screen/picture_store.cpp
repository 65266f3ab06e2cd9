#include "screen/picture_store.h"

#include "assets/embedded_pictures.h"
#include "assets/embedded_pixels.h"
#include "assets/raw_picture.h"
#include "screen/data_files.h"

#include <QByteArray>
#include <QImageReader>
#include <QResource>
#include <QString>

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

namespace brinemark::screen {

namespace {

using picture_control::PictureKind;
using picture_control::PictureObject;

constexpr const char* kFolder = ":/brinemark/pictures/";

struct SheetInfo {
    const char* name;
    std::array<const char*, 2> files;  // one per sheet; the second only for PCEscort
    int sheets;
    int cells;
    QSize size;
};

const SheetInfo& InfoOf(Sheet sheet) {
    static const std::array<SheetInfo, 6> kSheets = {{
        {"PCDayNight", {"day_night.png", nullptr}, 1, 2, {180, 90}},
        {"PCEscort", {"escort_classes.png", "escort_classes_moved.png"}, 2, 9, {810, 90}},
        {"PCFrei", {"merchant_ships.png", nullptr}, 1, 3, {270, 90}},
        {"PCAir", {"air_support.jpg", nullptr}, 1, 3, {270, 90}},
        {"PCSOE", {"rank_insignia.png", nullptr}, 1, 4, {360, 90}},
        {"PCWh", {"weather_skies.jpg", nullptr}, 1, 4, {411, 106}},
    }};
    const int index = static_cast<int>(sheet);
    if (index < 0 || index >= static_cast<int>(kSheets.size())) {
        throw std::out_of_range("picture store: unknown sheet " + std::to_string(index));
    }
    return kSheets[static_cast<std::size_t>(index)];
}

struct ImageInfo {
    const char* name;
    int firstIndex;
    std::array<const char*, 2> files;  // by index from firstIndex; the second only for pairs
    QSize size;
    PictureKind kind;
};

const ImageInfo& InfoOf(ImageName name) {
    static const std::array<ImageInfo, 23> kImages = {{
        {"Isea", 1, {"sea_day.jpg", "sea_night.jpg"}, {1920, 1080}, PictureKind::Bitmap},
        {"IbootVII", 1, {"uboat.png", "uboat_detected.png"}, {60, 60}, PictureKind::Bitmap},
        {"WindowIcon", 0, {"window_icon.png", nullptr}, {32, 32}, PictureKind::Icon},
        {"CMD_Move", 0, {"button_move.png", nullptr}, {60, 60}, PictureKind::Bitmap},
        {"CMDEncounter", 0, {"button_combat_cycle.png", nullptr}, {60, 60}, PictureKind::Bitmap},
        {"CMDNewConvoy", 0, {"button_new_convoy.png", nullptr}, {60, 60}, PictureKind::Bitmap},
        {"CMDMoveAttack", 0, {"button_incoming_hits.png", nullptr}, {60, 60}, PictureKind::Bitmap},
        {"CMDAttackBoot", 0, {"button_uboat_damage.png", nullptr}, {60, 60}, PictureKind::Bitmap},
        {"CMDHFDF", 0, {"button_hfdf.png", nullptr}, {60, 60}, PictureKind::Bitmap},
        {"CMD_Radar271", 0, {"button_radar271.png", nullptr}, {60, 60}, PictureKind::Bitmap},
        {"CMDASDIC", 0, {"button_asdic.png", nullptr}, {60, 60}, PictureKind::Bitmap},
        {"CMDCVE", 0, {"button_cve.png", nullptr}, {60, 60}, PictureKind::Bitmap},
        {"CMDAWE", 0, {"button_long_range_air.png", nullptr}, {60, 60}, PictureKind::Bitmap},
        {"CMDDepth", 0, {"button_depth_charge.png", nullptr}, {60, 60}, PictureKind::Bitmap},
        {"CMDHedge", 0, {"button_hedgehog.png", nullptr}, {60, 60}, PictureKind::Bitmap},
        // The end of the cycle shows the same picture as the encounter.
        {"CMDMoveDetAt", 0, {"button_combat_cycle.png", nullptr}, {60, 60}, PictureKind::Bitmap},
        {"CMD_Log", 0, {"log_book.jpg", nullptr}, {50, 50}, PictureKind::Bitmap},
        {"Image1", 0, {"operations_map.jpg", nullptr}, {500, 391}, PictureKind::Bitmap},
        {"IContact", 0, {"contact_report.png", nullptr}, {30, 30}, PictureKind::Bitmap},
        {"IConvoy", 0, {"convoy_column.jpg", nullptr}, {29, 180}, PictureKind::Bitmap},
        {"IShipTemplate", 0, {"escort_template.png", nullptr}, {60, 60}, PictureKind::Bitmap},
        {"IbootTemplate", 0, {"uboat_template.png", nullptr}, {90, 90}, PictureKind::Bitmap},
        {"LogBackground", 0, {"service_log_paper.jpg", nullptr}, {2048, 1254}, PictureKind::Bitmap},
    }};
    const int index = static_cast<int>(name);
    if (index < 0 || index >= static_cast<int>(kImages.size())) {
        throw std::out_of_range("picture store: unknown image " + std::to_string(index));
    }
    return kImages[static_cast<std::size_t>(index)];
}

// An embedded picture as 32-bit ARGB, or as opaque 32-bit RGB when it has no alpha (the seas are
// painted at every redraw, and an opaque format blits without blending). All but the largest
// were decoded so by the build: they are used where they lie in the program, never copied. A
// missing or misdrawn file is a build fault.
QImage Load(const char* file, QSize expected) {
    const QString path = QString::fromLatin1(kFolder) + QString::fromLatin1(file);
    const auto wrongSize = [&](QSize size) {
        return std::runtime_error(
            "picture store: " + path.toStdString() + " is " + std::to_string(size.width()) + " x " +
            std::to_string(size.height()) + ", not " + std::to_string(expected.width()) + " x " +
            std::to_string(expected.height()));
    };
    if (const QImage image = EmbeddedImage(file); !image.isNull()) {
        if (image.size() != expected) {
            throw wrongSize(image.size());
        }
        return image;
    }
    // Named by its suffix: a JPEG is read by the JPEG plug-in without asking the others.
    const QByteArray format = QByteArray(file).mid(QByteArray(file).lastIndexOf('.') + 1);
    QImageReader reader(path, format);
    const QSize size = reader.size();
    if (size.isValid() && size != expected) {
        throw wrongSize(size);
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        throw std::runtime_error("picture store: cannot read " + path.toStdString() + ": " +
                                 reader.errorString().toStdString());
    }
    if (image.size() != expected) {
        throw wrongSize(image.size());
    }
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                         : QImage::Format_RGB32);
}

// The file of image `index`; an index outside the image's range throws naming both.
const char* FileOf(const ImageInfo& info, int index) {
    const int count = info.files[1] != nullptr ? 2 : 1;
    if (index < info.firstIndex || index >= info.firstIndex + count) {
        throw std::out_of_range("picture store: image " + std::string(info.name) +
                                " has no index " + std::to_string(index) + " (indexes " +
                                std::to_string(info.firstIndex) + " to " +
                                std::to_string(info.firstIndex + count - 1) + ")");
    }
    return info.files[static_cast<std::size_t>(index - info.firstIndex)];
}

}  // namespace

QImage EmbeddedImage(std::string_view name) {
    const assets::EmbeddedPixels pixels = assets::FindEmbeddedPixels(name);
    if (pixels.bits == nullptr) {
        return QImage();
    }
    const QImage::Format format = pixels.format == assets::PixelFormat::Argb32
                                      ? QImage::Format_ARGB32
                                  : pixels.format == assets::PixelFormat::Argb32Premultiplied
                                      ? QImage::Format_ARGB32_Premultiplied
                                      : QImage::Format_RGB32;
    return QImage(pixels.bits, pixels.width, pixels.height, pixels.bytesPerLine, format);
}

Res& Res::Instance() {
    static Res store;
    return store;
}

Res::Res() {
    assets::RegisterEmbeddedPictures();
}

const QImage& Res::SheetImage(Sheet sheet, int sheetIndex) {
    const SheetInfo& info = InfoOf(sheet);
    auto& image = sheets_[{static_cast<int>(sheet), sheetIndex}];
    if (image.isNull()) {
        image = Load(info.files[static_cast<std::size_t>(sheetIndex)], info.size);
    }
    return image;
}

picture_control::PictureRef Res::Cell(Sheet sheet, int cell, int sheetIndex) {
    const SheetInfo& info = InfoOf(sheet);
    if (sheetIndex < 0 || sheetIndex >= info.sheets) {
        throw std::out_of_range("picture store: " + std::string(info.name) + " has no sheet " +
                                std::to_string(sheetIndex) + " (sheets 0 to " +
                                std::to_string(info.sheets - 1) + ")");
    }
    if (cell < 0 || cell >= info.cells) {
        throw std::out_of_range("picture store: " + std::string(info.name) + " (" +
                                std::to_string(sheetIndex) + ") has no cell " +
                                std::to_string(cell) + " (cells 0 to " +
                                std::to_string(info.cells - 1) + ")");
    }
    auto& slot = cells_[{static_cast<int>(sheet), sheetIndex, cell}];
    if (!slot) {
        // The cell is a view of the sheet's pixels, not a copy: the store keeps every sheet it
        // has read, unchanged, for the whole run.
        const QImage& whole = SheetImage(sheet, sheetIndex);
        const int cellWidth = whole.width() / info.cells;
        const uchar* first = whole.constBits() + cell * cellWidth * (whole.depth() / 8);
        slot = PictureObject::FromImage(
            QImage(first, cellWidth, whole.height(), whole.bytesPerLine(), whole.format()));
    }
    return slot;
}

picture_control::PictureRef Res::Image(ImageName name, int index) {
    const ImageInfo& info = InfoOf(name);
    const char* file = FileOf(info, index);
    auto& slot = images_[{static_cast<int>(name), index}];
    if (!slot) {
        slot = PictureObject::FromImage(Load(file, info.size), info.kind);
    }
    return slot;
}

QImage Res::ImagePart(ImageName name, int index, QSize size) {
    const ImageInfo& info = InfoOf(name);
    const char* file = FileOf(info, index);
    const QSize wanted = size.boundedTo(info.size);
    if (wanted.isEmpty()) {
        return QImage();
    }
    // The raw picture is read once and kept: every request it covers gets it, whatever was
    // asked for before. Anything more is the whole image.
    const std::pair<int, int> key{static_cast<int>(name), index};
    auto raw = rawParts_.find(key);
    if (raw == rawParts_.end()) {
        raw = rawParts_.emplace(key, RawPart(file, info.size)).first;
    }
    const QImage& part = raw->second;
    if (!part.isNull() && part.width() >= wanted.width() && part.height() >= wanted.height()) {
        return part;
    }
    return Image(name, index)->Image();
}

QImage Res::RawPart(const char* file, QSize most) {
    QString rawName = QString::fromLatin1(file);
    if (!rawName.endsWith(QLatin1String(".jpg"))) {
        return QImage();
    }
    rawName.replace(rawName.size() - 4, 4, QStringLiteral(".rgb"));
    const QResource jpeg(QString::fromLatin1(kFolder) + QString::fromLatin1(file));
    return ReadRawPicture(ProgramFile(rawName), jpeg.uncompressedData(), most);
}

QImage ReadRawPicture(std::unique_ptr<QFile> raw, const QByteArray& jpeg, QSize most) {
    assets::RawHeader header;
    if (!raw->open(QIODevice::ReadOnly) ||
        raw->read(reinterpret_cast<char*>(&header), sizeof header) != sizeof header) {
        return QImage();
    }
    // The build decodes the seas alone, as indexes into a palette; nothing else is taken. The
    // file must be exactly as long as its header says: a rebuild replaces it whole, and
    // anything else may not be what it claims.
    const bool usable =
        std::memcmp(header.magic, assets::kRawMagic, sizeof header.magic) == 0 &&
        header.paletteSize == assets::kRawPaletteSize && header.width >= 1 && header.height >= 1 &&
        header.width <= static_cast<std::uint32_t>(most.width()) &&
        header.height <= static_cast<std::uint32_t>(most.height()) &&
        header.bytesPerLine == assets::RawBytesPerLine(header.width, header.paletteSize) &&
        static_cast<std::uint64_t>(raw->size()) ==
            assets::RawPixelsOffset(header.paletteSize) +
                std::uint64_t{header.bytesPerLine} * header.height &&
        header.sourceMark ==
            assets::RawSourceMark(reinterpret_cast<const unsigned char*>(jpeg.constData()),
                                  static_cast<std::size_t>(jpeg.size()));
    if (!usable) {
        return QImage();
    }
    QImage indexed(static_cast<int>(header.width), static_cast<int>(header.height),
                   QImage::Format_Indexed8);
    if (indexed.isNull() ||
        static_cast<std::uint32_t>(indexed.bytesPerLine()) != header.bytesPerLine) {
        return QImage();
    }
    // A full palette: every byte of the rows names a colour.
    QList<QRgb> palette(static_cast<qsizetype>(header.paletteSize));
    const auto paletteBytes = static_cast<qint64>(header.paletteSize * sizeof(QRgb));
    if (raw->read(reinterpret_cast<char*>(palette.data()), paletteBytes) != paletteBytes) {
        return QImage();
    }
    for (QRgb& colour : palette) {
        colour |= 0xff000000u;  // the seas are opaque: painted without blending
    }
    indexed.setColorTable(palette);
    // Into the program's own memory: whatever happens to the file later (a folder copied over
    // the game's, an editor), the game keeps the pixels checked here. A file that changed
    // length since it was measured is refused.
    const qint64 rowBytes = indexed.sizeInBytes();
    char past = 0;
    if (raw->read(reinterpret_cast<char*>(indexed.bits()), rowBytes) != rowBytes ||
        raw->read(&past, 1) != 0) {
        return QImage();
    }
    return indexed;
}

}  // namespace brinemark::screen
