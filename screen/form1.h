#pragma once

#include "picture_control/alpha_blend_image.h"
#include "rules/dice.h"
#include "rules/game.h"
#include "rules/screen_services.h"
#include "screen/control_set.h"

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTextEdit;
class QToolButton;

namespace brinemark::screen {

class CaptionFrame;
class ClickLabel;
class GridTable;
class ImageBox;
class PanelStatusBar;
class ServiceLogWindow;
class Shape;
class UserPrompts;

// One line of the message log as the player sees it.
struct LogLine {
    QString text;
    rules::Colour colour = 0;  // 0xBBGGRR
    bool operator==(const LogLine&) const = default;
};

/*
 * The main window: the battle screen of the one game of the run. It owns the game, gives the
 * rules their screen services, and holds every control under the name the rulebook uses.
 * Drawn controls (labels, pictures, shapes) live in boardLayer, beneath the windowed ones
 * (buttons, frames, the ship table, the log, the status bar).
 */
class Form1 : public QWidget, public rules::ScreenServices {
    Q_OBJECT

  public:
    struct Options {
        rules::RandomSource* random = nullptr;  // null: the run's generator, seeded at load
        QByteArray dataFolder;                  // its name in bytes; empty: the program's folder
        UserPrompts* prompts = nullptr;         // null: real message boxes
    };

    explicit Form1(const Options& options);
    Form1();
    ~Form1() override;

    // The load step: seeds the dice, reads the cards, checks every line of the escort file,
    // sets up the board, starts the campaign. Throws rules::DataFileError when a data file
    // cannot be used.
    void Form_Load();
    // The activation step: a redraw. Runs at the first show and on return from the service log.
    void Form_Activate();

    // Rebuilds the screen from the state; changes no game state.
    void ShowAll() override;
    // Shows the selected escort (CurShip): the selection frame, the table's current row and the
    // weapon buttons. Does nothing while no escort is selected.
    void ShowCurrShip() override;

    // Ends the program at once, without the closing step. The text is not used.
    void EndGame(const std::string& mm);
    // "Выход из игры": the closing step.
    void CMDExit_Click();

    // Screen services for the rules.
    void DebugTxt(const std::string& mess, rules::Colour& colortxt) override;
    rules::CsvRows Load_CSV(const std::string& filename) override;
    void SetEscortGroupLabel(const std::string& code) override;
    void ShowDamageReport(const std::string& text) override;
    void HideDamageReport() override;
    void SetSeaBackground(int seaIndex) override;
    bool AskYesNo(const std::string& title, const std::string& text) override;
    void ClearLog() override;
    void OpenServiceLog() override;

    rules::Game& game() { return game_; }
    rules::GameState& state() { return game_.state; }
    UserPrompts& prompts() { return *prompts_; }

    // The window's background picture, shared with the picture store: the part of the sea that
    // the window shows.
    const QImage& BackgroundPicture() const { return background_; }

    // The lines of the message log, oldest first.
    std::vector<LogLine> LogLines() const;

    // Controls. Numbered sets are indexed as the window numbers them; element 0 of a set of
    // counters is its hidden design template, and elements 1.. exist from the load step on.
    QWidget* boardLayer = nullptr;  // drawn controls of the window, beneath the windowed ones
    QTextEdit* text1 = nullptr;
    QLabel* LBEscort = nullptr;
    QLabel* LBDamage = nullptr;
    QPushButton* CMDExit = nullptr;

    // The map frame: the operations map, the route and the ship table.
    CaptionFrame* FrMap = nullptr;
    QWidget* mapLayer = nullptr;  // drawn controls of the map frame, beneath the ship table
    ImageBox* Image1 = nullptr;
    Shape* ShW = nullptr;
    ControlSet<QLabel, 0, 10> LB_Patrol;  // 0 the convoy marker, 1..10 the route squares
    GridTable* Grid = nullptr;

    // Commands of the stages, the log and the hint frame.
    QToolButton* CMD_Move = nullptr;
    QToolButton* CMDEncounter = nullptr;
    QToolButton* CMDNewConvoy = nullptr;
    QToolButton* CMDMoveAttack = nullptr;
    QToolButton* CMDAttackBoot = nullptr;
    QToolButton* CMDHFDF = nullptr;
    QToolButton* CMD_Radar271 = nullptr;
    QToolButton* CMDASDIC = nullptr;
    QToolButton* CMDCVE = nullptr;
    QToolButton* CMDAWE = nullptr;
    QToolButton* CMDDepth = nullptr;
    QToolButton* CMDHedge = nullptr;
    QToolButton* CMDMoveDetAt = nullptr;
    QToolButton* CMD_Log = nullptr;
    CaptionFrame* frTips = nullptr;
    QLabel* LBStatusStage = nullptr;

    // The battle board.
    ControlSet<ClickLabel, 1, 11> Box;  // station labels A..K, S
    ControlSet<Shape, 0, 10> Shape1;    // hatched station frames
    ControlSet<ImageBox, 1, 4> IConvoy;
    ControlSet<QLabel, 0, 10> LBArrive;  // 1..10 the sector numbers
    ControlSet<ImageBox, 1, 3> IAir;     // CAM ship, long-range aircraft, escort carrier
    Shape* ShShip = nullptr;             // the selection frame
    ControlSet<picture_control::AlphaBlendImage, 0, 10> IShip;
    ControlSet<QLabel, 0, 10> LBShipName;
    ControlSet<picture_control::AlphaBlendImage, 0, 15> Iboot;
    ControlSet<ImageBox, 0, 15> IContact;
    ControlSet<picture_control::AlphaBlendImage, 0, 10> IFrei;

    // The right column.
    QLabel* LBWh = nullptr;
    ImageBox* IWhether = nullptr;
    QLabel* LBCycle = nullptr;
    picture_control::AlphaBlendImage* ISOE = nullptr;
    ImageBox* IDayNight = nullptr;
    QLabel* LB_Stage = nullptr;
    Shape* Shape2 = nullptr;
    PanelStatusBar* StatusBar1 = nullptr;

    // The service-log window while it exists (a window of its own, not a child); null otherwise.
    QPointer<ServiceLogWindow> frmLog;

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private slots:
    void CMD_Move_Click();
    void CMDEncounter_Click();
    void CMDNewConvoy_Click();
    void CMDMoveAttack_Click();
    void CMDAttackBoot_Click();
    void CMDHFDF_Click();
    void CMD_Radar271_Click();
    void CMDASDIC_Click();
    void CMDCVE_Click();
    void CMDAWE_Click();
    void CMDDepth_Click();
    void CMDHedge_Click();
    void CMDMoveDetAt_Click();
    void CMD_Log_Click();
    // Station k (1..11) clicked.
    void Box_Click(int index);
    // Escort counter k (1..10) clicked.
    void IShip_Click(int index);
    // U-boat counter k (1..15) clicked.
    void Iboot_Click(int index);
    void Grid_click();

  private:
    void SetWindowPictures();  // the icon and the day sea the window opens with
    // Builds the service-log window afresh, an open one unloaded first, and shows it.
    void ShowNewServiceLog();
    // Background: the sea `seaIndex` (1 day, 2 night) as far as the window reaches.
    void ShowSea(int seaIndex);

    // Layout: every control at its design place, in the stacking the window needs.
    void CreateControls();
    void CreateMapFrame();
    void CreateCommandButtons();
    void CreateHintFrame();
    void CreateBattleBoard();
    void CreateCounterTemplates();
    void CreateRightColumn();
    void CreateStatusBar();

    // The board set-up of the load step: the counters copied from their templates.
    void SetUpBoard();

    // Steps of the redraw.
    void ShowStatusBar();
    void ShowEscortCounters();
    void ShowBoatCounters();
    void ShowShipTable();
    void ShowStragglerCounters();
    void ShowStageCommands();
    // Brings a control to the front of its container; inside ShowAll, at its end.
    void BringToFront(QWidget* control);
    void ApplyFrontOrder();

    rules::StandardRandom clockRandom_{0};
    rules::RandomSource* random_;
    std::unique_ptr<UserPrompts> ownPrompts_;
    UserPrompts* prompts_;
    QByteArray dataFolder_;
    rules::Game game_;
    QImage background_;
    int seaIndex_ = 1;
    bool shownOnce_ = false;
    bool closing_ = false;
    bool boardSetUp_ = false;           // the counters beyond the templates exist
    bool deferFront_ = false;           // inside ShowAll
    bool logScrollPending_ = false;     // the log scrolls to its end before the next paint
    std::vector<QWidget*> frontOrder_;  // controls to bring to the front, in order
};

}  // namespace brinemark::screen
