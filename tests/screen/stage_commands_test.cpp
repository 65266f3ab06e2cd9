// Which commands the redraw offers in each stage, with the stage's hint and number.
#include "screen/form1.h"
#include "tests/screen/loaded_form.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>

namespace brinemark::testing {
namespace {

using ::testing::UnorderedElementsAreArray;

// The thirteen stage commands and the two that are always there.
std::set<std::string> VisibleCommands(screen::Form1& form) {
    // Fourteen buttons: the thirteen stage commands plus CMD_Log. CMDExit is checked on its own
    // below.
    const QToolButton* buttons[] = {
        form.CMDAttackBoot, form.CMD_Move, form.CMDHFDF,      form.CMD_Radar271,  form.CMDASDIC,
        form.CMDDepth,      form.CMDHedge, form.CMDEncounter, form.CMDMoveAttack, form.CMDMoveDetAt,
        form.CMDCVE,        form.CMDAWE,   form.CMDNewConvoy, form.CMD_Log};
    std::set<std::string> visible;
    for (const QToolButton* button : buttons) {
        // isVisibleTo(&form) asks whether the button would show within the form, so the result
        // does not depend on the form itself being shown. Each button is recorded under its
        // objectName, so the expected sets must use the object names.
        if (button->isVisibleTo(&form)) {
            visible.insert(button->objectName().toStdString());
        }
    }
    // CMDExit is inserted under a literal name rather than its objectName.
    if (form.CMDExit->isVisibleTo(&form)) {
        visible.insert("CMDExit");
    }
    return visible;
}

// One parameter of the suite: the name doubles as the gtest test name, and arrange edits the
// loaded state before the redraw.
struct StageCase {
    const char* name;
    std::function<void(rules::GameState&)> arrange;
    std::set<std::string> commands;  // besides CMD_Log and CMDExit
};

// Lets gtest print a failing parameter by its name instead of its bytes.
void PrintTo(const StageCase& stageCase, std::ostream* os) {
    *os << stageCase.name;
}

// A search stage in which every search and air attack is possible.
void OpenSearch(rules::GameState& s) {
    // Each field below opens one more search, so the cases after it turn a single field off to
    // remove exactly the commands that field allows.
    s.Stage = rules::StageSearch;
    s.Convoy.bHFDF = true;
    s.Ships[1].bRadar271 = true;
    s.Convoy.bCVE = true;
    s.Convoy.bAWE = true;
    // Position 6 lies outside the air gap, which the later cases place at positions 4 and 5.
    s.Convoy.ConvoyPos = 6;
    // Weather 3 still lets aircraft fly; the storm case uses 4.
    s.Weather = 3;
    s.bDay = true;
    s.bAirReady = true;
}

const std::set<std::string> kAllSearches = {"CMDHFDF", "CMD_Radar271", "CMDASDIC",
                                            "CMDCVE",  "CMDAWE",       "CMDMoveAttack"};

// Parameterised on StageCase; the loaded form and state() come from LoadedForm.
class StageCommands : public LoadedForm, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StageCommands, OffersExactlyTheStagesCommands) {
    GetParam().arrange(state());
    form->ShowAll();
    std::set<std::string> expected = GetParam().commands;
    // Log and Exit are expected in every stage, so they are added here rather than repeated in
    // each case.
    expected.insert({"CMD_Log", "CMDExit"});
    EXPECT_THAT(VisibleCommands(*form), UnorderedElementsAreArray(expected));
}

// Test names come from each case's name, so names must stay unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(
    ShowAll, StageCommands,
    ::testing::Values(
        StageCase{"InPort", [](auto& s) { s.Stage = rules::StageInPort; }, {"CMDNewConvoy"}},
        StageCase{"UnderWay", [](auto& s) { s.Stage = rules::StageMove; }, {"CMD_Move"}},
        StageCase{"Encounter", [](auto& s) { s.Stage = rules::StageEncounter; }, {"CMDEncounter"}},
        StageCase{"Attack",
                  [](auto& s) { s.Stage = rules::StageAttack; },
                  {"CMDAttackBoot", "CMDDepth", "CMDHedge"}},
        StageCase{"EndOfCycle",
                  [](auto& s) { s.Stage = rules::StageEndCycle; },
                  {"CMDMoveDetAt", "CMDDepth", "CMDHedge"}},
        StageCase{"AircraftEncounter", [](auto& s) { s.Stage = rules::StageAir; }, {}},
        StageCase{"CampaignOver", [](auto& s) { s.Stage = rules::StageGameOver; }, {}},
        StageCase{"SearchWithEverything", OpenSearch, kAllSearches},
        StageCase{"SearchWithoutHFDF",
                  [](auto& s) {
                      OpenSearch(s);
                      s.Convoy.bHFDF = false;
                  },
                  {"CMD_Radar271", "CMDASDIC", "CMDCVE", "CMDAWE", "CMDMoveAttack"}},
        StageCase{"SearchesUsedThisCycle",
                  [](auto& s) {
                      OpenSearch(s);
                      // Marking these three flags removes HF/DF, radar 271 and ASDIC together,
                      // leaving the air searches and the move-attack.
                      s.SensorUsed[1] = s.SensorUsed[2] = s.SensorUsed[3] = true;
                  },
                  {"CMDCVE", "CMDAWE", "CMDMoveAttack"}},
        StageCase{"SearchWithoutRadar",
                  [](auto& s) {
                      OpenSearch(s);
                      s.Ships[1].bRadar271 = false;
                  },
                  {"CMDHFDF", "CMDASDIC", "CMDCVE", "CMDAWE", "CMDMoveAttack"}},
        StageCase{"RadarOnASunkEscortStillSearches",
                  [](auto& s) {
                      OpenSearch(s);
                      s.Ships[1].bRadar271 = false;
                      // The only radar now sits on a ship with hull 0 taken off the board, yet
                      // CMD_Radar271 is still offered.
                      s.Ships[5].bRadar271 = true;
                      s.Ships[5].Hull = 0;
                      s.Ships[5].BoxNo = 0;
                  },
                  kAllSearches},
        StageCase{"NoLongRangeAircraftInTheAirGapAtFour",
                  [](auto& s) {
                      OpenSearch(s);
                      // In the air gap only the AWE command goes; the CVE command stays. Positions
                      // 4 and 5 give the same set.
                      s.Convoy.ConvoyPos = 4;
                  },
                  {"CMDHFDF", "CMD_Radar271", "CMDASDIC", "CMDCVE", "CMDMoveAttack"}},
        StageCase{"NoLongRangeAircraftInTheAirGapAtFive",
                  [](auto& s) {
                      OpenSearch(s);
                      s.Convoy.ConvoyPos = 5;
                  },
                  {"CMDHFDF", "CMD_Radar271", "CMDASDIC", "CMDCVE", "CMDMoveAttack"}},
        StageCase{"NoAircraftAtNight",
                  [](auto& s) {
                      OpenSearch(s);
                      // Night, a storm, a spent air attack and no air support each remove both CVE
                      // and AWE, with the other searches untouched.
                      s.bDay = false;
                  },
                  {"CMDHFDF", "CMD_Radar271", "CMDASDIC", "CMDMoveAttack"}},
        StageCase{"NoAircraftInAStorm",
                  [](auto& s) {
                      OpenSearch(s);
                      s.Weather = 4;
                  },
                  {"CMDHFDF", "CMD_Radar271", "CMDASDIC", "CMDMoveAttack"}},
        StageCase{"NoAircraftOnceTheAirAttackIsSpent",
                  [](auto& s) {
                      OpenSearch(s);
                      s.bAirReady = false;
                  },
                  {"CMDHFDF", "CMD_Radar271", "CMDASDIC", "CMDMoveAttack"}},
        StageCase{"NoAircraftWithoutAirSupport",
                  [](auto& s) {
                      OpenSearch(s);
                      s.Convoy.bCVE = s.Convoy.bAWE = false;
                  },
                  {"CMDHFDF", "CMD_Radar271", "CMDASDIC", "CMDMoveAttack"}}),
    [](const ::testing::TestParamInfo<StageCase>& info) { return info.param.name; });

using StageCommandsAndHints = LoadedForm;

TEST_F(StageCommandsAndHints, EveryCommandIsOfferedBeforeTheFirstRedraw) {
    // Fifteen is every button VisibleCommands checks: the fourteen in its array plus CMDExit.
    EXPECT_EQ(VisibleCommands(*form).size(), 15u);
}

TEST_F(StageCommandsAndHints, StageLabelAndHintFollowTheStage) {
    struct HintCase {
        rules::StageCode stage;
        const char* hint;
    };
    const HintCase cases[] = {
        {rules::StageMove,
         "Разрешено занять свои позиции охранения конвоя. Подготовьте эскорт к встречи с "
         "противником"},
        {rules::StageEncounter, "Расположите корабли эскорта для будущего столкновения"},
        {rules::StageSearch,
         "Обнаружьте противника используя все средства и радары и потом атакуйте"},
        {rules::StageAttack,
         "Выберите корабль эскорта, оружие и позицию для атаки обнаруженной подлодки."},
        {rules::StageEndCycle, "Можно снова переместится и атаковать. Закончите цикл."},
        {rules::StageInPort, "Получите приказ о сопровождении конвоя и улучшения своего эскорта"},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.stage);
        state().Stage = c.stage;
        form->ShowAll();
        // The stage label shows the stage's numeric code.
        EXPECT_EQ(form->LB_Stage->text(), QString::number(c.stage));
        EXPECT_EQ(form->LBStatusStage->text(), QString::fromUtf8(c.hint));
    }
}

TEST_F(StageCommandsAndHints, CampaignOverKeepsThePortHint) {
    // This first redraw writes the hint for the loaded state's stage, which the expected text
    // shows to be the port hint. Without it the test would read the label's initial text instead.
    form->ShowAll();
    state().Stage = rules::StageGameOver;
    form->ShowAll();
    // 99 is the game-over stage's number. The hint line keeps the text from the previous redraw.
    EXPECT_EQ(form->LB_Stage->text(), "99");
    EXPECT_EQ(form->LBStatusStage->text(),
              "Получите приказ о сопровождении конвоя и улучшения своего эскорта");
}

}  // namespace
}  // namespace brinemark::testing
