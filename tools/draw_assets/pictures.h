#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace brinemark::tools {

// Every picture of the game, drawn from scratch. Sizes and cell layouts are those the picture
// store cuts and serves.

// Sprite sheets.
QImage DayNightSheet();          // 180 x 90, day and night tiles
QImage EscortSheet(bool moved);  // 810 x 90, nine escort classes
QImage MerchantSheet();          // 270 x 90, small freighter, large freighter, tanker
QImage AirSheet();               // 270 x 90, CVE, patrol bomber, CAM ship
QImage RankSheet();              // 360 x 90, four rank insignia, transparent outside
QImage WeatherSheet();           // 411 x 106, four skies of 102 x 106
// One weather sky (0 clear .. 3 storm) of any size, without a frame.
QImage WeatherSky(int kind, int width, int height);

// Counters and marks.
QImage UBoatCounter(bool detected);  // 60 x 60
QImage UBoatTemplate();              // 90 x 90, "Type IX"
QImage EscortTemplate();             // 60 x 60, "H-Class" and "1"
QImage ContactMark();                // 30 x 30
QImage ConvoyColumn();               // 29 x 180

// Buttons (60 x 60, transparent outside the tile) and the log book (50 x 50).
enum class Button {
    Move,
    Encounter,
    NewConvoy,
    Attack,
    UBoatTurn,
    HfDf,
    Radar271,
    Asdic,
    Cve,
    Awe,
    DepthCharge,
    Hedgehog,
};
QImage ButtonPicture(Button button);
QImage LogBook();
// The window icon at one size (16, 24 or 32).
QImage WindowIcon(int size);

// Backgrounds.
QImage Sea(bool day);      // 1920 x 1080
QImage ServiceLogPaper();  // 2048 x 1254

// The operations map, drawn from the geography files in `mapData`.
QImage OperationsMap(const QString& mapData);  // 500 x 391

}  // namespace brinemark::tools
