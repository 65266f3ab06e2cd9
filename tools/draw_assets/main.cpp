// Draws every picture of the game into the assets folder:
//   draw_assets <map data folder> <pictures folder>
// The picture store embeds the files it writes; run it again after changing any drawing.
#include "paint_kit.h"
#include "pictures.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

using namespace brinemark::tools;

// Writes every game picture to the pictures folder named on the command line, reading the map data
// folder only for the operations map. After checking the two arguments and creating the output
// folder, it runs a fixed list of named jobs in order; each job draws pictures through the drawing
// functions and saves them with a chosen format and quality. Progress is printed before each job,
// and the first std::exception thrown stops the run with exit code 1; a wrong argument count exits
// with 2.
int main(int argc, char** argv) {
    // The application object is created before any drawing, since Qt font and text rendering need
    // a QGuiApplication.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: draw_assets <map data folder> <pictures folder>\n");
        return 2;
    }
    const QString mapData = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    // mkpath is tried only when the folder is missing and also creates any missing parent folders.
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[2]);
        return 1;
    }
    auto path = [&](const char* name) { return out.filePath(QString::fromLatin1(name)); };
    // Each button picture is saved under its own file name; ButtonPicture is called once per
    // entry.
    const std::vector<std::pair<const char*, Button>> buttons = {
        {"button_move.png", Button::Move},
        {"button_combat_cycle.png", Button::Encounter},
        {"button_new_convoy.png", Button::NewConvoy},
        {"button_incoming_hits.png", Button::Attack},
        {"button_uboat_damage.png", Button::UBoatTurn},
        {"button_hfdf.png", Button::HfDf},
        {"button_radar271.png", Button::Radar271},
        {"button_asdic.png", Button::Asdic},
        {"button_cve.png", Button::Cve},
        {"button_long_range_air.png", Button::Awe},
        {"button_depth_charge.png", Button::DepthCharge},
        {"button_hedgehog.png", Button::Hedgehog},
    };
    const std::vector<std::pair<const char*, std::function<void()>>> jobs = {
        {"sprite sheets",
         [&] {
             SaveIndexedPng(DayNightSheet(), path("day_night.png"));
             SavePng(EscortSheet(false), path("escort_classes.png"));
             SavePng(EscortSheet(true), path("escort_classes_moved.png"));
             SavePng(MerchantSheet(), path("merchant_ships.png"));
             // The number after each JPEG path is the quality passed to the save call.
             SaveJpeg(AirSheet(), path("air_support.jpg"), 92);
             SavePng(RankSheet(), path("rank_insignia.png"));
             SaveJpeg(WeatherSheet(), path("weather_skies.jpg"), 92);
         }},
        {"counters",
         [&] {
             SavePng(UBoatCounter(false), path("uboat.png"));
             SavePng(UBoatCounter(true), path("uboat_detected.png"));
             SavePng(EscortTemplate(), path("escort_template.png"));
             SavePng(UBoatTemplate(), path("uboat_template.png"));
             SavePng(ContactMark(), path("contact_report.png"));
             SaveJpeg(ConvoyColumn(), path("convoy_column.jpg"), 92);
         }},
        {"buttons",
         [&] {
             for (const auto& [name, button] : buttons) {
                 SavePng(ButtonPicture(button), path(name));
             }
             SaveJpeg(LogBook(), path("log_book.jpg"), 95);
             SaveIcon({WindowIcon(16), WindowIcon(24), WindowIcon(32)}, path("window_icon.ico"));
             SavePng(WindowIcon(32), path("window_icon.png"));
         }},
        {"operations map",
         [&] { SaveJpeg(OperationsMap(mapData), path("operations_map.jpg"), 92); }},
        {"seas",
         [&] {
             SaveJpeg(Sea(true), path("sea_day.jpg"), 80);
             SaveJpeg(Sea(false), path("sea_night.jpg"), 80);
         }},
        {"service log paper",
         [&] { SaveJpeg(ServiceLogPaper(), path("service_log_paper.jpg"), 78); }},
    };
    // Files written by earlier jobs stay on disk when a later job throws.
    try {
        for (const auto& [what, job] : jobs) {
            std::printf("drawing %s\n", what);
            // Flushing puts the job's name on the screen before a long job starts, so a failure
            // message follows the step it belongs to.
            std::fflush(stdout);
            job();
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "draw_assets: %s\n", error.what());
        return 1;
    }
    return 0;
}
