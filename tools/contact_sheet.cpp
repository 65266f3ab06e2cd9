// Writes every picture of the store onto one PNG, to look at:
//   contact_sheet <output.png>
// Each picture stands on a checkerboard, so transparency shows, with its lookup written under
// it; the seas and the paper are shown at a quarter of their size. A last row shows the
// counters as the board shows them: keyed, scaled to 60 pixels, on the day sea.
#include "screen/picture_store.h"

#include <QApplication>
#include <QPainter>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

using brinemark::picture_control::PictureRef;
using brinemark::screen::ImageName;
using brinemark::screen::Res;
using brinemark::screen::Sheet;

// One picture to draw: its label, the picture, and the factor applied to its pixel size (1.0 for
// most, 0.25 for the seas and the paper).
struct Entry {
    QString label;
    PictureRef picture;
    double scale;
};

// Returns a copy in which every pixel whose colour matches `key` is made fully transparent. It
// converts to ARGB32 so each scan line can be walked as QRgb words, then converts to premultiplied
// for painting; a zero word is transparent in both formats.
QImage Keyed(const QImage& image, QRgb key) {
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            // The mask ignores alpha, so an opaque white pixel (0xFFFFFFFF) matches the key
            // 0xFFFFFF.
            if ((line[x] & 0x00FFFFFF) == (key & 0x00FFFFFF)) {
                line[x] = 0;
            }
        }
    }
    return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The order here is the order of the layout: sheet cells first, then the two IbootVII variants,
// the single pictures and Image1, and the quarter-size seas and paper last.
std::vector<Entry> Entries(Res& res) {
    std::vector<Entry> entries;
    // Adds `count` cells of one sheet, each labelled like "PCEscort(1) 4" for sheet index 1, cell
    // 4.
    auto cells = [&](Sheet sheet, const char* name, int count, int sheetIndex = 0) {
        for (int cell = 0; cell < count; ++cell) {
            entries.push_back({QString("%1(%2) %3").arg(name).arg(sheetIndex).arg(cell),
                               res.Cell(sheet, cell, sheetIndex), 1.0});
        }
    };
    // PCEscort is read from two sheet indexes, nine cells each; the other sheets take the default
    // index 0.
    cells(Sheet::PCEscort, "PCEscort", 9, 0);
    cells(Sheet::PCEscort, "PCEscort", 9, 1);
    cells(Sheet::PCFrei, "PCFrei", 3);
    cells(Sheet::PCAir, "PCAir", 3);
    cells(Sheet::PCDayNight, "PCDayNight", 2);
    cells(Sheet::PCSOE, "PCSOE", 4);
    cells(Sheet::PCWh, "PCWh", 4);
    const std::vector<std::pair<ImageName, const char*>> singles = {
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
        {ImageName::CMDMoveDetAt, "CMDMoveDetAt"},
        {ImageName::CMD_Log, "CMD_Log"},
        {ImageName::IContact, "IContact"},
        {ImageName::WindowIcon, "WindowIcon"},
        {ImageName::IShipTemplate, "IShipTemplate"},
        {ImageName::IbootTemplate, "IbootTemplate"},
        {ImageName::IConvoy, "IConvoy"},
    };
    entries.push_back({"IbootVII(1)", res.Image(ImageName::IbootVII, 1), 1.0});
    entries.push_back({"IbootVII(2)", res.Image(ImageName::IbootVII, 2), 1.0});
    for (const auto& [name, label] : singles) {
        entries.push_back({label, res.Image(name), 1.0});
    }
    entries.push_back({"Image1", res.Image(ImageName::Image1), 1.0});
    entries.push_back({"Isea(1) 1/4", res.Image(ImageName::Isea, 1), 0.25});
    entries.push_back({"Isea(2) 1/4", res.Image(ImageName::Isea, 2), 0.25});
    entries.push_back({"LogBackground 1/4", res.Image(ImageName::LogBackground), 0.25});
    return entries;
}

// Fills `rect` with 8-pixel squares counted from its top-left corner. The clip trims the last
// partial row and column to the rect, and save/restore keeps that clip from reaching later
// drawing.
void Checkerboard(QPainter& painter, const QRect& rect) {
    painter.save();
    painter.setClipRect(rect);
    for (int y = rect.top(); y <= rect.bottom(); y += 8) {
        for (int x = rect.left(); x <= rect.right(); x += 8) {
            // Square parity: the square at offsets (0,0) is dark, (8,0) light, (8,8) dark.
            const bool dark = ((x - rect.left()) / 8 + (y - rect.top()) / 8) % 2 == 0;
            painter.fillRect(QRect(x, y, 8, 8),
                             dark ? QColor(0xB8, 0x98, 0xC8) : QColor(0xE8, 0xD8, 0xF0));
        }
    }
    painter.restore();
}

}  // namespace

int main(int argc, char** argv) {
    // The QApplication is created first because QFont and text painting need a GUI application.
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: contact_sheet <output.png>\n");
        return 2;
    }
    try {
        Res& res = Res::Instance();
        const std::vector<Entry> entries = Entries(res);
        constexpr int kWidth = 1700;
        constexpr int kGap = 10;
        constexpr int kLabel = 14;
        // A canvas 2000 pixels high, cropped afterwards to the height actually used.
        QImage sheet(kWidth, 2000, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(QColor(0x50, 0x54, 0x58));
        QPainter painter(&sheet);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QFont font("DejaVu Sans");
        font.setPixelSize(10);
        painter.setFont(font);
        int x = kGap;
        int y = kGap;
        int rowHeight = 0;
        for (const Entry& entry : entries) {
            // The scaled size, e.g. a 1920×1080 sea at 0.25 gives 480×270.
            const QSize size = entry.picture->PixelSize() * entry.scale;
            // Each column is at least 70 pixels wide so labels under small pictures have room; the
            // picture itself keeps its own width.
            const int width = std::max(size.width(), 70);
            // When the next column would cross the right margin, a new row starts below the
            // tallest picture of this row, its labels and a gap.
            if (x + width > kWidth - kGap) {
                x = kGap;
                y += rowHeight + kLabel + kGap;
                rowHeight = 0;
            }
            const QRect target(QPoint(x, y), size);
            Checkerboard(painter, target);
            painter.drawImage(target, entry.picture->Image());
            painter.setPen(Qt::white);
            // The label box starts one pixel under the picture and reaches into the gap to the
            // next column.
            painter.drawText(QRect(x, y + size.height() + 1, width + kGap, kLabel),
                             Qt::AlignLeft | Qt::AlignTop, entry.label);
            x += width + kGap;
            rowHeight = std::max(rowHeight, size.height());
        }
        // The counters as the board shows them.
        y += rowHeight + kLabel + 2 * kGap;
        // The board row shows the top-left part of the day sea, unscaled, 150 pixels high, with
        // the counters drawn on it.
        const QImage sea = res.Image(ImageName::Isea, 1)->Image();
        const QRect board(kGap, y, kWidth - 2 * kGap, 150);
        // The source rectangle has the board's own size, so the sea is cropped rather than scaled.
        painter.drawImage(board, sea, QRect(QPoint(0, 0), board.size()));
        int cx = board.left() + 10;
        // Draws one counter keyed to `key`, scaled to a size×size square 20 pixels below the
        // board's top. It then resets the opacity and moves `cx` right by the size plus 6 pixels.
        auto counter = [&](const PictureRef& picture, QRgb key, int size, double opacity) {
            painter.setOpacity(opacity);
            painter.drawImage(QRect(cx, board.top() + 20, size, size),
                              Keyed(picture->Image(), key));
            painter.setOpacity(1.0);
            cx += size + 6;
        };
        for (int cell = 0; cell < 9; ++cell) {
            // Escort cells alternate their sheet index by parity: cell 0 comes from sheet 0, cell
            // 1 from sheet 1, and so on.
            counter(res.Cell(Sheet::PCEscort, cell, cell % 2), 0xFFFFFF, 60, 1.0);
        }
        // The first IbootVII variant is drawn at three-quarter opacity; the second is drawn
        // opaque.
        counter(res.Image(ImageName::IbootVII, 1), 0xFFFFFF, 60, 0.75);
        counter(res.Image(ImageName::IbootVII, 2), 0xFFFFFF, 60, 1.0);
        // The contact marker and the PCFrei cells are keyed on magenta; the PCSOE cells are keyed
        // on black and drawn at 90 pixels.
        counter(res.Image(ImageName::IContact), 0xFF00FF, 30, 1.0);
        for (int cell = 0; cell < 3; ++cell) {
            counter(res.Cell(Sheet::PCFrei, cell), 0xFF00FF, 60, 1.0);
        }
        for (int cell = 0; cell < 4; ++cell) {
            counter(res.Cell(Sheet::PCSOE, cell), 0x000000, 90, 1.0);
        }
        // Painting must end before the canvas is copied and saved.
        painter.end();
        // Keeps everything down to the board's last row plus one gap.
        const QImage result = sheet.copy(0, 0, kWidth, board.bottom() + kGap);
        // QImage::save picks the file format from the path's suffix when none is given; a failed
        // write exits with 1.
        if (!result.save(QString::fromLocal8Bit(argv[1]))) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "contact_sheet: %s\n", error.what());
        return 1;
    }
    return 0;
}
