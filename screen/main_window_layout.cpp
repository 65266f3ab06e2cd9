// The main window's controls at their design places, sizes, captions, fonts and colours.
// Stacking: drawn controls (labels, images, shapes, counters) live in boardLayer, or in the map
// frame's mapLayer, and are created back to front; the windowed controls (frames, buttons, the
// ship table, the log, the status bar) are created after boardLayer and so lie in front of it.
#include "picture_control/alpha_blend_image.h"
#include "screen/caption_frame.h"
#include "screen/command_button.h"
#include "screen/drawn_controls.h"
#include "screen/fonts.h"
#include "screen/form1.h"
#include "screen/grid_table.h"
#include "screen/log_scroll_bar.h"
#include "screen/picture_store.h"
#include "screen/qt_colours.h"
#include "screen/status_bar.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>
#include <QToolButton>

#include <cstdint>
#include <type_traits>

namespace brinemark::screen {

namespace {

using picture_control::AlphaBlendImage;

constexpr int kClientWidth = 1865;
constexpr int kClientHeight = 831;
constexpr int kStatusBarHeight = 21;
constexpr rules::Colour kGroupLabelColour = 0x808080;
constexpr rules::Colour kLogBackground = 0x3A1A0A;  // deep navy, so every line colour reads
constexpr rules::Colour kWhite = 0xFFFFFF;
constexpr rules::Colour kBlack = 0x000000;
constexpr std::int32_t kMaskWhite = 0xFFFFFF;
constexpr std::int32_t kMaskBlack = 0x000000;

// Ship table: a header row and one row per escort slot, each 19 pixels, so all eleven fit.
constexpr int kShipTableRows = 11;
// 285 twips at 15 to a pixel gives 19 pixels a row; eleven rows make 209 pixels, which fits the
// ship table's 213-pixel height set in CreateMapFrame, where both scroll bars are off.
constexpr int kShipTableRowHeight = 285;  // twips

// All three text roles get the colour, so it holds whether the widget paints its text as window
// text, as text (the log) or as button text.
void SetTextColour(QWidget* widget, rules::Colour colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ToQColor(colour));
    palette.setColor(QPalette::Text, ToQColor(colour));
    palette.setColor(QPalette::ButtonText, ToQColor(colour));
    widget->setPalette(palette);
}

// Window and Base are both set, so this serves a label, which fills with Window, and the log's
// text edit, which paints Base. Autofill makes the widget paint its own colour instead of showing
// what lies behind it.
void SetBackgroundColour(QWidget* widget, rules::Colour colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    palette.setColor(QPalette::Base, ToQColor(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// A label as the window shows them: plain text at the top, wrapped at word boundaries,
// transparent unless given a background. Labels without a click never take the mouse.
template <typename Label = BoardLabel>
Label* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& caption,
                 const QFont& font, rules::Colour textColour, Qt::Alignment horizontal) {
    // Label defaults to BoardLabel; this file also builds ClickLabel boxes and a plain QLabel for
    // LBDamage.
    auto* label = new Label(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setText(caption);
    // Plain text format, so a caption is never read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignTop | horizontal);
    label->setWordWrap(true);
    label->setFont(font);
    SetTextColour(label, textColour);
    // Decided at compile time: only ClickLabel keeps the mouse. Every other label lets clicks fall
    // through to whatever lies under it.
    if constexpr (!std::is_same_v<Label, ClickLabel>) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return label;
}

// Only names and places the image; callers set the picture, stretch or visibility afterwards.
ImageBox* MakeImage(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* image = new ImageBox(parent);
    image->setObjectName(name);
    image->setGeometry(geometry);
    return image;
}

// Names, places and configures an AlphaBlendImage; mouse transparency is left to the caller, which
// ISOE and IFrei_0 set and the boat and ship templates do not.
AlphaBlendImage* MakeCounter(QWidget* parent, const QString& name, const QRect& geometry,
                             std::int32_t maskColour, bool stretch) {
    auto* counter = new AlphaBlendImage(parent);
    counter->setObjectName(name);
    counter->setGeometry(geometry);
    counter->SetMaskColor(maskColour);
    counter->SetStretch(stretch);
    return counter;
}

// Background and font of a command button.
enum class ButtonLook { WhiteBold, Plain };

// One row of the button table in CreateCommandButtons; member is a pointer to a Form1 field, so
// the loop can store each new button where the rest of Form1 expects it.
struct CommandButtonDesign {
    QToolButton* Form1::*member;
    const char* name;
    QRect geometry;
    const char* caption;
    ImageName picture;
    ButtonLook look;
};

}  // namespace

// Creation order is stacking order among siblings: later widgets lie in front. boardLayer comes
// first so every windowed control made afterwards covers it; within the layer, LBEscort is made
// before all else and lies at the very back.
void Form1::CreateControls() {
    boardLayer = new QWidget(this);
    boardLayer->setObjectName("boardLayer");
    boardLayer->setGeometry(0, 0, kClientWidth, kClientHeight);
    // The layer paints no background of its own, so what Form1 paints behind it stays visible.
    boardLayer->setAttribute(Qt::WA_NoSystemBackground);
    // Parented to boardLayer, so Qt deletes it together with the layer.
    new PassThroughTips(boardLayer);

    // Drawn controls, back to front.
    LBEscort = MakeLabel(boardLayer, "LBEscort", {980, 264, 217, 169}, QStringLiteral("00"),
                         PointFont("Courier New", 120, true), kGroupLabelColour, Qt::AlignHCenter);
    // MakeLabel turns wrapping on; the two-digit count at 120 points must stay on one line.
    LBEscort->setWordWrap(false);
    // These three fill boardLayer in turn, so the battle board lies behind the right column, which
    // lies behind the counter templates.
    CreateBattleBoard();
    CreateRightColumn();
    CreateCounterTemplates();

    // Windowed controls.
    CreateMapFrame();
    // Buttons come after the map frame and before the hint frame, so each lies in front of the
    // controls made before it.
    CreateCommandButtons();
    CreateHintFrame();

    // The message log: read-only, without undo history and without rich text, so it holds only the
    // lines the game appends.
    text1 = new QTextEdit(this);
    text1->setObjectName("text1");
    text1->setGeometry(1524, 324, 329, 473);
    text1->setReadOnly(true);
    text1->setUndoRedoEnabled(false);
    text1->setAcceptRichText(false);
    text1->setFont(PointFont("Courier New", 9.75, true));
    // The log's lines are the game's own, left to right. Left to guess, the document takes a
    // line's direction from its first strong character even inside an isolated name (one
    // starting with a right-to-left mark would turn its whole line around).
    QTextOption logOption = text1->document()->defaultTextOption();
    logOption.setTextDirection(Qt::LeftToRight);
    text1->document()->setDefaultTextOption(logOption);
    // The dark panel around it is its border.
    text1->setFrameStyle(QFrame::NoFrame);
    // The LogScrollBar is parented to text1 and installed as its vertical bar; it keeps a picture
    // of its groove so appended lines repaint little.
    text1->setVerticalScrollBar(new LogScrollBar(text1));
    SetBackgroundColour(text1, kLogBackground);
    SetTextColour(text1, rules::kLightGrey);

    // The status bar is created before CMDExit, so the exit button lies over the bar's right end.
    CreateStatusBar();

    // The exit button stands over the status bar's right end, in front of it.
    CMDExit = new QPushButton(QStringLiteral("Выход из игры"), this);
    // Placed at y 812 to 829 inside the bar's band of 810 to 831, and at x 1716 to 1837, short of
    // the right edge at 1865.
    CMDExit->setObjectName("CMDExit");
    CMDExit->setGeometry(1716, 812, 121, 17);
    connect(CMDExit, &QPushButton::clicked, this, &Form1::CMDExit_Click);
}

void Form1::CreateMapFrame() {
    FrMap = new CaptionFrame(QStringLiteral("Карта операций"), this);
    FrMap->setObjectName("FrMap");
    FrMap->setGeometry(0, 4, 517, 505);
    // Opaque like a panel; the palette's other roles stay, so the ship table keeps white cells.
    QPalette framePalette = FrMap->palette();
    framePalette.setColor(QPalette::Window, ToQColor(kSystemButtonFace));
    FrMap->setPalette(framePalette);

    // mapLayer covers the whole frame without a background of its own; it is created before Grid,
    // so the table lies over it.
    mapLayer = new QWidget(FrMap);
    mapLayer->setObjectName("mapLayer");
    mapLayer->setGeometry(0, 0, 517, 505);
    mapLayer->setAttribute(Qt::WA_NoSystemBackground);

    // The map image spans y 16 to 407, so the Grid from y 292 covers its lower part.
    Image1 = MakeImage(mapLayer, "Image1", {8, 16, 500, 391});
    Image1->SetPicture(Res::Instance().Image(ImageName::Image1));

    // Frames the good-weather thumbnail of the map's legend.
    ShW = new Shape(mapLayer);
    ShW->setObjectName("ShW");
    ShW->setGeometry(96, 84, 29, 25);
    ShW->SetBorder(kSystemWindowText, 1);

    // Positions of route squares 1 to 10; square k takes entry k - 1, and the ten entries match
    // the loop's range exactly.
    static constexpr QPoint kRouteSquares[] = {{72, 244},  {104, 220}, {140, 188}, {180, 156},
                                               {220, 124}, {256, 96},  {304, 76},  {352, 92},
                                               {388, 128}, {408, 164}};
    for (int k = 1; k <= 10; ++k) {
        const QPoint at = kRouteSquares[k - 1];
        // Created with an empty name and named with ControlName afterwards; each square stays
        // hidden until the game shows it.
        BoardLabel* square = MakeLabel(mapLayer, "", {at.x(), at.y(), 25, 25}, QString::number(k),
                                       font(), kSystemWindow, Qt::AlignHCenter);
        square->setObjectName(ControlName("LB_Patrol", k));
        square->SetSingleBorder();
        square->hide();
        LB_Patrol[k] = square;
    }

    // Index 0 of LB_Patrol is the grey marker; unlike squares 1 to 10 it is not hidden here.
    BoardLabel* marker =
        MakeLabel(mapLayer, "LB_Patrol_0", {64, 196, 33, 33}, QStringLiteral(" C1 >"),
                  PointFont("Verdana", 8.25, true), kWhite, Qt::AlignHCenter);
    SetBackgroundColour(marker, 0x808080);
    marker->SetSingleBorder();
    LB_Patrol[0] = marker;

    // A child of FrMap, not of mapLayer, created after the layer so it lies in front. Eleven rows
    // are the header row plus ten data rows, since Rows() counts the header.
    Grid = new GridTable(FrMap);
    Grid->setObjectName("Grid");
    Grid->setGeometry(0, 292, 517, 213);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->SetRows(kShipTableRows);
    Grid->SetRowHeight(kShipTableRowHeight);
    // GridTable makes the clicked cell current before raising Click, so Grid_click can read
    // Grid->Row() and Grid->Col().
    connect(Grid, &GridTable::Click, this, &Form1::Grid_click);
}

void Form1::CreateCommandButtons() {
    using L = ButtonLook;
    // Three rows of buttons at y 528, 620 and 712, each 90 high with a 2-pixel gap (528 + 90 + 2 =
    // 620); CMD_Log alone stands in the right column at x 1768.
    const CommandButtonDesign designs[] = {
        {&Form1::CMD_Move,
         "CMD_Move",
         {0, 528, 90, 90},
         "Вперед",
         ImageName::CMD_Move,
         L::WhiteBold},
        {&Form1::CMDEncounter,
         "CMDEncounter",
         {92, 528, 90, 90},
         "Бой",
         ImageName::CMDEncounter,
         L::Plain},
        {&Form1::CMDNewConvoy,
         "CMDNewConvoy",
         {184, 528, 90, 90},
         "Конвой",
         ImageName::CMDNewConvoy,
         L::Plain},
        {&Form1::CMDMoveAttack,
         "CMDMoveAttack",
         {280, 528, 106, 90},
         "Атака",
         ImageName::CMDMoveAttack,
         L::Plain},
        {&Form1::CMDAttackBoot,
         "CMDAttackBoot",
         {388, 528, 106, 90},
         "Ход подлодок",
         ImageName::CMDAttackBoot,
         L::Plain},
        {&Form1::CMDHFDF, "CMDHFDF", {0, 620, 90, 90}, "HF/DF", ImageName::CMDHFDF, L::WhiteBold},
        {&Form1::CMD_Radar271,
         "CMD_Radar271",
         {92, 620, 90, 90},
         "Радар 271",
         ImageName::CMD_Radar271,
         L::WhiteBold},
        {&Form1::CMDASDIC,
         "CMDASDIC",
         {184, 620, 90, 90},
         "ASDIC",
         ImageName::CMDASDIC,
         L::WhiteBold},
        {&Form1::CMDCVE, "CMDCVE", {280, 620, 106, 90}, "CVE", ImageName::CMDCVE, L::WhiteBold},
        {&Form1::CMDAWE, "CMDAWE", {388, 620, 106, 90}, "AWE", ImageName::CMDAWE, L::WhiteBold},
        {&Form1::CMDDepth,
         "CMDDepth",
         {0, 712, 122, 90},
         "Глубинные бомбы",
         ImageName::CMDDepth,
         L::WhiteBold},
        {&Form1::CMDHedge,
         "CMDHedge",
         {124, 712, 122, 90},
         "Ежи",
         ImageName::CMDHedge,
         L::WhiteBold},
        {&Form1::CMDMoveDetAt,
         "CMDMoveDetAt",
         {248, 712, 122, 90},
         "Конец цикла",
         ImageName::CMDMoveDetAt,
         L::Plain},
        {&Form1::CMD_Log,
         "CMD_Log",
         {1768, 112, 90, 90},
         "Журнал",
         ImageName::CMD_Log,
         L::WhiteBold},
    };
    // Each design becomes a CommandButton with its caption under an icon made from the resource
    // picture, shown at that picture's own pixel size. WhiteBold buttons also get a white Button
    // role and a 9-point bold font.
    for (const CommandButtonDesign& design : designs) {
        auto* button = new CommandButton(this);
        button->setObjectName(QString::fromLatin1(design.name));
        button->setGeometry(design.geometry);
        button->setText(QString::fromUtf8(design.caption));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        const picture_control::PictureRef picture = Res::Instance().Image(design.picture);
        button->setIcon(QIcon(QPixmap::fromImage(picture->Image())));
        button->setIconSize(picture->PixelSize());
        if (design.look == ButtonLook::WhiteBold) {
            QPalette palette = button->palette();
            palette.setColor(QPalette::Button, ToQColor(kWhite));
            button->setPalette(palette);
            button->setFont(PointFont("Courier New", 9, true));
        }
        // Stores the button in the Form1 field named by the design, which the connections below
        // read.
        this->*design.member = button;
    }
    // Overrides the 9-point font the loop gave CMD_Log as a WhiteBold button.
    CMD_Log->setFont(PointFont("Courier New", 9.75, true));

    // Connected only after the loop, since the member fields are filled there.
    connect(CMD_Move, &QToolButton::clicked, this, &Form1::CMD_Move_Click);
    connect(CMDEncounter, &QToolButton::clicked, this, &Form1::CMDEncounter_Click);
    connect(CMDNewConvoy, &QToolButton::clicked, this, &Form1::CMDNewConvoy_Click);
    connect(CMDMoveAttack, &QToolButton::clicked, this, &Form1::CMDMoveAttack_Click);
    connect(CMDAttackBoot, &QToolButton::clicked, this, &Form1::CMDAttackBoot_Click);
    connect(CMDHFDF, &QToolButton::clicked, this, &Form1::CMDHFDF_Click);
    connect(CMD_Radar271, &QToolButton::clicked, this, &Form1::CMD_Radar271_Click);
    connect(CMDASDIC, &QToolButton::clicked, this, &Form1::CMDASDIC_Click);
    connect(CMDCVE, &QToolButton::clicked, this, &Form1::CMDCVE_Click);
    connect(CMDAWE, &QToolButton::clicked, this, &Form1::CMDAWE_Click);
    connect(CMDDepth, &QToolButton::clicked, this, &Form1::CMDDepth_Click);
    connect(CMDHedge, &QToolButton::clicked, this, &Form1::CMDHedge_Click);
    connect(CMDMoveDetAt, &QToolButton::clicked, this, &Form1::CMDMoveDetAt_Click);
    connect(CMD_Log, &QToolButton::clicked, this, &Form1::CMD_Log_Click);
}

void Form1::CreateHintFrame() {
    frTips = new CaptionFrame(QStringLiteral("Подсказки"), this);
    frTips->setObjectName("frTips");
    frTips->setGeometry(524, 708, 445, 93);
    SetBackgroundColour(frTips, kWhite);

    // Sits inside the frame: 12 + 421 = 433 of its 445-pixel width and 20 + 65 = 85 of its
    // 93-pixel height.
    LBStatusStage = MakeLabel(frTips, "LBStatusStage", {12, 20, 421, 65},
                              QStringLiteral("Разрешено перестроение эскорта"),
                              PointFont("Courier New", 14.25, true), 0x404040, Qt::AlignLeft);
}

void Form1::CreateBattleBoard() {
    struct Station {
        const char* caption;
        QRect geometry;
        int frame;  // the Shape1 element drawn over this station
    };
    // Box k takes entry k - 1. Each frame number from 0 to 10 appears exactly once, so every
    // Shape1 index gets exactly one shape.
    static const Station kStations[] = {
        {"A ", {984, 160, 200, 80}, 2},  {"B ", {1164, 72, 200, 80}, 1},
        {"C ", {1284, 256, 200, 80}, 3}, {"D ", {1284, 356, 200, 80}, 4},
        {"E ", {1160, 544, 200, 80}, 5}, {"F ", {988, 456, 200, 80}, 6},
        {" G ", {816, 544, 200, 80}, 7}, {"H ", {684, 356, 200, 80}, 8},
        {"J ", {684, 256, 200, 80}, 9},  {" K ", {804, 72, 200, 76}, 0},
        {"S ", {992, 660, 200, 80}, 10},
    };

    // Left edges of the four convoy columns, each 29 wide and 180 high at y 256.
    static constexpr int kColumnLeft[] = {924, 1024, 1124, 1220};
    for (int k = 1; k <= 4; ++k) {
        IConvoy[k] =
            MakeImage(boardLayer, ControlName("IConvoy", k), {kColumnLeft[k - 1], 256, 29, 180});
        IConvoy[k]->SetPicture(Res::Instance().Image(ImageName::IConvoy));
    }

    const QFont stationFont = PointFont("Courier New", 18, true);
    // The lambda captures k by value, so each box reports its own index to Box_Click.
    for (int k = 1; k <= 11; ++k) {
        const Station& station = kStations[k - 1];
        ClickLabel* box = MakeLabel<ClickLabel>(boardLayer, "", station.geometry,
                                                QString::fromLatin1(station.caption), stationFont,
                                                kWhite, Qt::AlignRight);
        box->setObjectName(ControlName("Box", k));
        connect(box, &ClickLabel::Click, this, [this, k] { Box_Click(k); });
        Box[k] = box;
    }
    // The hatched frames lie in front of the labels but let their clicks through.
    for (int frame = 0; frame <= 10; ++frame) {
        // The outer loop walks frame numbers and the inner loop finds that number's station, so
        // Shape1[0] is created first and lies at the back, up to Shape1[10]. Each shape is 81
        // high, one pixel more than most stations.
        for (const Station& station : kStations) {
            if (station.frame != frame) {
                continue;
            }
            auto* shape = new Shape(boardLayer);
            shape->setObjectName(ControlName("Shape1", frame));
            shape->setGeometry(station.geometry.x(), station.geometry.y(), 200, 81);
            shape->SetBorder(0x00C000, 1);
            shape->SetFill(ShapeFill::DownwardDiagonal, 0x008000);
            Shape1[frame] = shape;
        }
    }

    // Positions of sector labels LBArrive 1 to 10; sector k takes entry k - 1.
    static constexpr QPoint kSectors[] = {{972, 16},   {1132, 16},  {1332, 16}, {1284, 200},
                                          {1284, 460}, {1020, 568}, {684, 456}, {684, 204},
                                          {776, 16},   {1200, 684}};
    // LBArrive[0], the submarine tally, gets a border and the system window colour, and starts
    // hidden.
    BoardLabel* tally =
        MakeLabel(boardLayer, "LBArrive_0", {1744, 204, 117, 25}, QStringLiteral("Подлодок, шт:"),
                  font(), kSystemWindowText, Qt::AlignLeft);
    SetBackgroundColour(tally, kSystemWindow);
    tally->SetSingleBorder();
    tally->hide();
    LBArrive[0] = tally;
    for (int k = 1; k <= 10; ++k) {
        const QPoint at = kSectors[k - 1];
        // Sector 3 alone uses 15.75 points; the rest use 18.
        const QFont sectorFont = PointFont("Courier New", k == 3 ? 15.75 : 18, true);
        BoardLabel* sector = MakeLabel(boardLayer, "", {at.x(), at.y(), 30, 30}, QString::number(k),
                                       sectorFont, 0x0000FF, Qt::AlignHCenter);
        sector->setObjectName(ControlName("LBArrive", k));
        sector->setWordWrap(false);
        SetBackgroundColour(sector, 0x404040);
        // Sector 7 alone gets a single border.
        if (k == 7) {
            sector->SetSingleBorder();
        }
        LBArrive[k] = sector;
    }

    // Three air images at x 524, tops 92 pixels apart, each 85 square.
    static constexpr int kAirTop[] = {12, 104, 196};
    for (int k = 1; k <= 3; ++k) {
        IAir[k] = MakeImage(boardLayer, ControlName("IAir", k), {524, kAirTop[k - 1], 85, 85});
    }
}

void Form1::CreateRightColumn() {
    // A plain QLabel rather than a BoardLabel; MakeLabel still makes it transparent to the mouse,
    // since only ClickLabel keeps clicks. It starts hidden.
    LBDamage = MakeLabel<QLabel>(boardLayer, "LBDamage", {1512, 12, 149, 293}, QStringLiteral("1"),
                                 PointFont("Courier New", 9.75, true), kWhite, Qt::AlignLeft);
    SetBackgroundColour(LBDamage, kBlack);
    LBDamage->hide();

    IWhether = MakeImage(boardLayer, "IWhether", {1664, 8, 90, 90});
    IWhether->SetStretch(true);
    // Created after IWhether and inside its area, so the caption lies over the weather picture.
    LBWh = MakeLabel(boardLayer, "LBWh", {1672, 24, 81, 21}, QStringLiteral("Погода"),
                     PointFont("Courier New", 9.75, true), kWhite, Qt::AlignHCenter);

    IDayNight = MakeImage(boardLayer, "IDayNight", {1768, 8, 90, 90});
    LBCycle = MakeLabel(boardLayer, "LBCycle", {1800, 72, 33, 37}, QString(),
                        PointFont("Courier New", 20.25, true), kWhite, Qt::AlignHCenter);

    // Unstretched with a black mask; MakeCounter does not set mouse transparency, so it is set
    // here.
    ISOE = MakeCounter(boardLayer, "ISOE", {1668, 112, 90, 90}, kMaskBlack, false);
    ISOE->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The solid panel under the log: text1 at 1524, 324 is a windowed control and lies in front of
    // it, so the panel shows as its border. It reaches the client's right edge (1512 + 353 =
    // 1865).
    Shape2 = new Shape(boardLayer);
    Shape2->setObjectName("Shape2");
    Shape2->setGeometry(1512, 308, 353, 517);
    Shape2->SetBorder(0x800000, 1);
    Shape2->SetFill(ShapeFill::Solid, 0x800000);
    // Made after Shape2, so it lies over the panel's top-right corner (1844 + 21 = 1865).
    LB_Stage = MakeLabel(boardLayer, "LB_Stage", {1844, 308, 21, 21}, QStringLiteral("LB_Stage"),
                         PointFont("MS Sans Serif", 8.25), kWhite, Qt::AlignLeft);
    SetBackgroundColour(LB_Stage, 0xFF0000);
}

void Form1::CreateCounterTemplates() {
    // Each counter kind gets its index-0 entry here; all but IFrei_0 start hidden.
    IContact[0] = MakeImage(boardLayer, "IContact_0", {928, 44, 30, 30});
    IContact[0]->SetPicture(Res::Instance().Image(ImageName::IContact));
    IContact[0]->hide();

    // Boat and ship templates use the white mask and stretch their pictures.
    Iboot[0] = MakeCounter(boardLayer, "Iboot_0", {884, 4, 60, 60}, kMaskWhite, true);
    Iboot[0]->SetPicture(Res::Instance().Image(ImageName::IbootTemplate));
    Iboot[0]->hide();

    IShip[0] = MakeCounter(boardLayer, "IShip_0", {824, 76, 60, 60}, kMaskWhite, true);
    IShip[0]->SetPicture(Res::Instance().Image(ImageName::IShipTemplate));
    IShip[0]->hide();

    LBShipName[0] = MakeLabel(boardLayer, "LBShipName_0", {808, 52, 89, 17}, QStringLiteral("name"),
                              PointFont("Courier New", 9.75, true), kWhite, Qt::AlignLeft);
    LBShipName[0]->hide();

    // Shown from the start but without a picture, so it draws nothing. Straggler counters are
    // never clicked: the template lies over station S, and the board set-up copies its
    // transparency to the counters.
    IFrei[0] = MakeCounter(boardLayer, "IFrei_0", {1000, 712, 60, 60}, 0xFF00FF, true);
    IFrei[0]->setAttribute(Qt::WA_TransparentForMouseEvents);

    ShShip = new Shape(boardLayer);
    ShShip->setObjectName("ShShip");
    ShShip->setGeometry(1404, 708, 101, 93);
    ShShip->SetBorder(kWhite, 2);
    ShShip->hide();
}

void Form1::CreateStatusBar() {
    // Six panels, five of 96 and one of 150 pixels, 630 in all.
    StatusBar1 = new PanelStatusBar(this, {{96, QStringLiteral("Текущая дата")},
                                           {96, QStringLiteral("Текущий патруль")},
                                           {96, QStringLiteral("Капитан")},
                                           {96, QStringLiteral("Отличные торпеды")},
                                           {96, QStringLiteral("Общий тоннаж потопленных судов")},
                                           {150, QStringLiteral("Кол-во дней автономки")}});
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setAutoFillBackground(true);  // a bar of its own, not a window onto the sea
    // Its design place is the client's bottom edge: 831 - 21 puts its top at y 810.
    StatusBar1->setGeometry(0, kClientHeight - kStatusBarHeight, kClientWidth, kStatusBarHeight);
}

void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A window grown past the sea decoded so far shows more of it.
    if (width() > background_.width() || height() > background_.height()) {
        // The sea is drawn again at its current index, so the enlarged area is filled.
        ShowSea(seaIndex_);
    }
    // Nothing is laid out again but the status bar, which keeps to the bottom edge.
    if (StatusBar1) {
        // For example, a window 1865 x 900 puts the bar at y 879, across the full width.
        StatusBar1->setGeometry(0, height() - kStatusBarHeight, width(), kStatusBarHeight);
    }
}

}  // namespace brinemark::screen
