#pragma once

#include "picture_control/picture_object.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QSize>

#include <map>
#include <memory>
#include <string_view>
#include <tuple>
#include <utility>

namespace brinemark::screen {

// The sprite sheets: one picture cut into equal cells in a single row, cell 0 at the left.
enum class Sheet {
    PCDayNight,  // 2 cells: day, night
    PCEscort,    // two sheets of 9 escort classes: (0) plain, (1) "MOVED"
    PCFrei,      // 3 merchant types
    PCAir,       // 3 air-support types: CVE, ASW Air, CAM Ship
    PCSOE,       // 4 rank insignia
    PCWh,        // 4 weather skies
};

// The single images and the window's own pictures.
enum class ImageName {
    Isea,      // (1) day sea, (2) night sea; 1920 x 1080
    IbootVII,  // (1) U-boat counter, (2) detected; 60 x 60
    WindowIcon,
    CMD_Move,
    CMDEncounter,
    CMDNewConvoy,
    CMDMoveAttack,
    CMDAttackBoot,
    CMDHFDF,
    CMD_Radar271,
    CMDASDIC,
    CMDCVE,
    CMDAWE,
    CMDDepth,
    CMDHedge,
    CMDMoveDetAt,
    CMD_Log,
    Image1,         // the operations map, 500 x 391
    IContact,       // the contact mark, 30 x 30
    IConvoy,        // one convoy column, 29 x 180
    IShipTemplate,  // design placeholder of the escort template, 60 x 60
    IbootTemplate,  // design placeholder of the U-boat template, 90 x 90
    LogBackground,  // the service-log window's paper, 2048 x 1254
};

// The pixels of a picture the build decoded into the program (named as in
// assets/embedded_pixels.h), as an image that reads them where they lie; null when there is no
// such picture.
QImage EmbeddedImage(std::string_view name);

/*
 * The picture store: every picture the game swaps at run time, built from the pictures embedded
 * in the program on the first lookup and read-only afterwards. Lookups hand out shared picture
 * objects; the same lookup always returns the same object. A cell or index outside its sheet
 * or image is a programming error and throws std::out_of_range naming it. Every picture comes
 * out as 32-bit ARGB, or opaque 32-bit RGB where it has no transparency; all but the largest
 * are embedded as those very pixels (assets/embedded_pixels.h). The window icon (32 x 32, kind
 * Icon) is also embedded with its 16, 24 and 32 pixel images as
 * ":/brinemark/pictures/window_icon.ico", and as pixels "window_icon.ico#0" to "#2".
 */
class Res {
  public:
    static Res& Instance();

    // Cell `cell` (from 0) of a sheet; `sheetIndex` picks one of the two PCEscort sheets and
    // must be 0 for every other sheet.
    picture_control::PictureRef Cell(Sheet sheet, int cell, int sheetIndex = 0);

    // An image by name and index: Isea and IbootVII take 1 or 2, every other image 0.
    picture_control::PictureRef Image(ImageName name, int index = 0);

    // The upper-left part of an image for a holder that shows no more of it (the window shows
    // the seas' upper-left corner): at least `size` of it, all of it where it is smaller, maybe
    // more. Its pixels are those of the whole image, not necessarily in its format (a raw
    // picture keeps the day sea in a palette of 256 colours, as near as the eye can tell). It
    // is the image's raw picture beside the program, read on the first request, where the build
    // left one and it holds that much (the seas, see assets/raw_picture.h); else the whole
    // image. What a request gets depends on the request alone, never on what was asked for
    // before. Index as for Image.
    QImage ImagePart(ImageName name, int index, QSize size);

  private:
    Res();

    // The raw picture beside the program for an embedded JPEG of the size `most` (see
    // ReadRawPicture); else null.
    QImage RawPart(const char* file, QSize most);
    // The whole sheet, read on first use.
    const QImage& SheetImage(Sheet sheet, int sheetIndex);

    std::map<std::pair<int, int>, QImage> sheets_;
    std::map<std::tuple<int, int, int>, picture_control::PictureRef> cells_;
    std::map<std::pair<int, int>, picture_control::PictureRef> images_;
    std::map<std::pair<int, int>, QImage> rawParts_;  // null: no raw picture
};

// The raw picture in `raw` (see assets/raw_picture.h), opened and read whole here, if it was
// decoded from the JPEG `jpeg`, is no larger than `most` and the file is exactly as long as its
// header says: its pixels, in an image of their own that no later change to the file reaches.
// Else a null image: for a missing file, anything but a regular file (never waiting on a named
// pipe), another size, another source.
QImage ReadRawPicture(std::unique_ptr<QFile> raw, const QByteArray& jpeg, QSize most);

}  // namespace brinemark::screen
