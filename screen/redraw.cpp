// The redraw: the screen rebuilt from the game state. It reads the state and writes controls;
// it never changes the state. The message log, the damage report, the background and the
// escort-group label are written by the rules when they change, not here.
#include "picture_control/alpha_blend_image.h"
#include "rules/calendar.h"
#include "rules/number_text.h"
#include "screen/drawn_controls.h"
#include "screen/form1.h"
#include "screen/front_order.h"
#include "screen/grid_table.h"
#include "screen/picture_store.h"
#include "screen/qt_colours.h"
#include "screen/status_bar.h"

#include <QLabel>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace brinemark::screen {

namespace {

constexpr const char* kWeatherNames[] = {"Хорошая", "Облачно", "Пасмурно", "Шторм"};
constexpr rules::Colour kGreen = 0x00FF00;
constexpr rules::Colour kWhite = 0xFFFFFF;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

QString WithBlank(double value) {
    return Text(rules::WithLeadingBlank(value));
}

// The hint of a stage; null where the hint stays as it is.
const char* StageHint(rules::StageCode stage) {
    switch (stage) {
        case rules::StageMove:
            return "Разрешено занять свои позиции охранения конвоя. Подготовьте эскорт к встречи "
                   "с противником";
        case rules::StageEncounter:
            return "Расположите корабли эскорта для будущего столкновения";
        case rules::StageSearch:
            return "Обнаружьте противника используя все средства и радары и потом атакуйте";
        case rules::StageAttack:
            return "Выберите корабль эскорта, оружие и позицию для атаки обнаруженной подлодки.";
        case rules::StageEndCycle:
            return "Можно снова переместится и атаковать. Закончите цикл.";
        case rules::StageInPort:
            return "Получите приказ о сопровождении конвоя и улучшения своего эскорта";
        default:
            return nullptr;
    }
}

void SetButtonColour(QToolButton* button, rules::Colour colour) {
    // Setting a palette resolves it against the application's, even when nothing changes.
    if (button->palette().color(QPalette::Button) == ToQColor(colour)) {
        return;
    }
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, ToQColor(colour));
    button->setPalette(palette);
}

}  // namespace

void Form1::ShowAll() {
    const rules::GameState& s = state();
    // The controls brought to the front are raised at the end, and only if the order changes;
    // the ship table's mark moves once, to the selected escort's row.
    struct FrontOrderAtEnd {
        Form1& form;
        explicit FrontOrderAtEnd(Form1& f) : form(f) {
            form.deferFront_ = true;
            form.Grid->HoldCurrentMark();
        }
        ~FrontOrderAtEnd() {
            form.deferFront_ = false;
            form.ApplyFrontOrder();
            form.Grid->ReleaseCurrentMark();
        }
    } frontOrderAtEnd(*this);

    LB_Patrol[0]->setText(QStringLiteral(" ") + Text(s.Convoy.EscortGroup) + QStringLiteral(" ") +
                          (s.Convoy.ConvoyDir == 1 ? QStringLiteral(">") : QStringLiteral("<")));

    IAir[1]->setVisible(s.Convoy.bCAM);
    IAir[2]->setVisible(s.Convoy.bAWE);
    IAir[3]->setVisible(s.Convoy.bCVE);

    ShowStatusBar();

    Res& res = Res::Instance();
    if (s.Career.Rank >= 1 && s.Career.Rank <= 4) {
        ISOE->SetPicture(res.Cell(Sheet::PCSOE, s.Career.Rank - 1));
    }
    // Before the first weather roll the sky and its name keep their design state.
    if (s.Weather >= 1 && s.Weather <= 4) {
        IWhether->SetPicture(res.Cell(Sheet::PCWh, s.Weather - 1));
        LBWh->setText(QString::fromUtf8(kWeatherNames[s.Weather - 1]));
    }
    IDayNight->SetPicture(res.Cell(Sheet::PCDayNight, s.bDay ? 0 : 1));
    // The label counts to three; the extra cycles of a long wolf-pack fight show no number.
    LBCycle->setText(s.CycleNo >= 1 && s.CycleNo <= 3 ? Text(rules::PlainNumber(s.CycleNo))
                                                      : QString());

    if (s.Convoy.ConvoyPos >= 1 && s.Convoy.ConvoyPos <= 10) {
        LB_Patrol[0]->move(LB_Patrol[s.Convoy.ConvoyPos]->pos());
        BringToFront(LB_Patrol[0]);
    }

    LBArrive[3]->setVisible(s.Convoy.bBigConvoy);
    LBArrive[9]->setVisible(s.Convoy.bBigConvoy);
    IConvoy[1]->setVisible(s.Convoy.bBigConvoy);
    IConvoy[4]->setVisible(s.Convoy.bBigConvoy);

    ShowEscortCounters();
    ShowBoatCounters();
    ShowShipTable();
    ShowStragglerCounters();
    ShowStageCommands();
    ShowCurrShip();

    LB_Stage->setText(Text(rules::PlainNumber(s.Stage)));
    if (const char* hint = StageHint(s.Stage)) {
        LBStatusStage->setText(QString::fromUtf8(hint));
    }
}

void Form1::BringToFront(QWidget* control) {
    if (deferFront_) {
        frontOrder_.push_back(control);
    } else {
        control->raise();
    }
}

void Form1::ApplyFrontOrder() {
    // Raising a control repaints it and what lies beneath, even where it already stood in
    // front: only the controls out of place are raised.
    std::vector<QWidget*> order;  // each control once, where it was last asked for
    order.reserve(frontOrder_.size());
    for (auto it = frontOrder_.rbegin(); it != frontOrder_.rend(); ++it) {
        if (std::find(order.begin(), order.end(), *it) == order.end()) {
            order.push_back(*it);
        }
    }
    frontOrder_.clear();
    std::reverse(order.begin(), order.end());
    // Raising acts within a container only: each is looked at on its own.
    std::vector<QWidget*> asked;
    std::vector<QWidget*> stacked;
    while (!order.empty()) {
        QWidget* container = order.front()->parentWidget();
        asked.clear();
        std::erase_if(order, [&](QWidget* control) {
            if (control->parentWidget() != container) {
                return false;
            }
            asked.push_back(control);
            return true;
        });
        // The container's controls, back to front; where a hidden control stands does not
        // matter until it is shown, and then it is asked for.
        stacked.clear();
        for (QObject* child : container->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            if (control && (!control->isHidden() ||
                            std::find(asked.begin(), asked.end(), control) != asked.end())) {
                stacked.push_back(control);
            }
        }
        for (std::size_t k = ControlsInPlace(stacked, asked); k < asked.size(); ++k) {
            asked[k]->raise();
        }
    }
}

std::size_t ControlsInPlace(const std::vector<QWidget*>& stacked,
                            const std::vector<QWidget*>& asked) {
    // Raising asked[n..] in order leaves asked[0..n) beneath them, last of the others, when
    // every control above the first of them is asked for and they stand in the order asked.
    constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);
    std::vector<std::size_t> place(asked.size(), kNowhere);  // in the stack, back to front
    std::size_t highestOther = kNowhere;                     // the topmost control not asked for
    for (std::size_t k = 0; k < stacked.size(); ++k) {
        const auto it = std::find(asked.begin(), asked.end(), stacked[k]);
        if (it == asked.end()) {
            highestOther = k;
        } else {
            place[static_cast<std::size_t>(it - asked.begin())] = k;
        }
    }
    if (asked.empty() || place[0] == kNowhere ||
        (highestOther != kNowhere && highestOther > place[0])) {
        return 0;
    }
    std::size_t n = 1;
    while (n < asked.size() && place[n] != kNowhere && place[n] > place[n - 1]) {
        ++n;
    }
    return n;
}

void Form1::ShowStatusBar() {
    const rules::GameState& s = state();
    StatusBar1->SetPanelText(1, QStringLiteral("Дата:") + Text(rules::DateTxt(s)));
    StatusBar1->SetPanelText(2, QStringLiteral("Конвой:") + Text(s.Convoy.ConvoyName));
    StatusBar1->SetPanelText(3,
                             QStringLiteral("Потоплено подлодок:") + WithBlank(s.Career.BoatsSunk));
    StatusBar1->SetPanelText(5, QStringLiteral("Общий тоннаж:") + WithBlank(s.Career.TotalTonnage) +
                                    QStringLiteral(" тонн"));
    StatusBar1->SetPanelText(
        6, QStringLiteral("Потеряно:") + WithBlank(s.Career.ShipsLost) + QStringLiteral(" судов"));
}

void Form1::ShowStageCommands() {
    const rules::GameState& s = state();
    bool anyRadar = false;
    for (const rules::ShipRecord& ship : s.Ships) {
        anyRadar = anyRadar || ship.bRadar271;
    }
    const bool airWeather = s.Weather <= rules::kWeatherOvercast && s.bDay && s.bAirReady;
    const bool search = s.Stage == rules::StageSearch;
    const bool weapons = s.Stage == rules::StageAttack || s.Stage == rules::StageEndCycle;

    CMD_Move->setVisible(s.Stage == rules::StageMove);
    CMDEncounter->setVisible(s.Stage == rules::StageEncounter);
    CMDHFDF->setVisible(search && !s.SensorUsed[rules::kSensorHFDF] && s.Convoy.bHFDF);
    CMD_Radar271->setVisible(search && !s.SensorUsed[rules::kSensorRadar271] && anyRadar);
    CMDASDIC->setVisible(search && !s.SensorUsed[rules::kSensorASDIC]);
    CMDCVE->setVisible(search && s.Convoy.bCVE && airWeather);
    CMDAWE->setVisible(search && s.Convoy.bAWE && airWeather && s.Convoy.ConvoyPos != 4 &&
                       s.Convoy.ConvoyPos != 5);
    CMDMoveAttack->setVisible(search);
    CMDAttackBoot->setVisible(s.Stage == rules::StageAttack);
    CMDMoveDetAt->setVisible(s.Stage == rules::StageEndCycle);
    CMDDepth->setVisible(weapons);
    CMDHedge->setVisible(weapons);
    CMDNewConvoy->setVisible(s.Stage == rules::StageInPort);
}

void Form1::ShowCurrShip() {
    const rules::GameState& s = state();
    if (s.CurShip < 1 || s.CurShip > rules::kShipSlots || !boardSetUp_) {
        return;
    }
    const rules::ShipRecord& ship = s.Ships[s.CurShip];
    ShShip->move(IShip[s.CurShip]->pos() - QPoint(2, 2));
    ShShip->show();
    BringToFront(ShShip);
    if (Grid->Cols() > 0) {  // the table has its columns from the first redraw on
        Grid->SetCurrentCell(s.CurShip, 0);
    }
    CMDHedge->setEnabled(ship.bHedgehog);
    const bool hedgehog = ship.bHedgeSel && CMDHedge->isVisibleTo(this);
    SetButtonColour(CMDHedge, hedgehog ? kGreen : kWhite);
    SetButtonColour(CMDDepth, hedgehog ? kWhite : kGreen);
}

}  // namespace brinemark::screen
