// Whole convoys played through the commands of play by a random player, the way the buttons call
// them, with the state checked against its declared ranges after every command.
#include "rules/battle_cycle.h"
#include "rules/board.h"
#include "rules/card_file.h"
#include "rules/convoy_movement.h"
#include "rules/escort_attacks.h"
#include "rules/escort_placement.h"
#include "rules/new_game.h"
#include "rules/searches.h"
#include "tests/support/recording_screen.h"
#include "tests/support/state_ranges.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace brinemark::rules {
namespace {

// The game's own data files, copied beside the test program by the build.
std::string DataFileText(const std::string& name) {
    const std::filesystem::path folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path();
    std::ifstream file(folder / name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A player who answers every question at random.
class RandomAnswers : public testing::RecordingScreen {
  public:
    explicit RandomAnswers(std::mt19937& random) : random_(&random) {}
    bool AskYesNo(const std::string& title, const std::string& text) override {
        questions.push_back({title, text});
        return (*random_)() % 2 == 0;
    }

  private:
    std::mt19937* random_;
};

bool bAnyRadar(const GameState& s) {
    for (const ShipRecord& ship : s.Ships) {
        if (ship.bRadar271) {
            return true;
        }
    }
    return false;
}

// One command of the search stage, among those the screen offers.
void Search(Game& game, std::mt19937& random) {
    GameState& s = game.state;
    const bool bAirWeather = s.Weather <= 3 && s.bDay && s.bAirReady;
    switch (random() % 6) {
        case 0:
            if (!s.SensorUsed[kSensorASDIC]) {
                AsdicSearch(game);
                return;
            }
            break;
        case 1:
            if (!s.SensorUsed[kSensorRadar271] && bAnyRadar(s)) {
                Radar271Search(game);
                return;
            }
            break;
        case 2:
            if (!s.SensorUsed[kSensorHFDF] && s.Convoy.bHFDF) {
                HfdfSearch(game);
                return;
            }
            break;
        case 3:
            if (bAirWeather && s.Convoy.bCVE) {
                CarrierAirAttack(game);
                return;
            }
            if (bAirWeather && s.Convoy.bAWE && s.Convoy.ConvoyPos != 4 &&
                s.Convoy.ConvoyPos != 5) {
                AirAttack(game);
                return;
            }
            break;
        default:
            break;
    }
    OpenAttackStage(game);
}

// An escort whose station covers the U-boat's sector, else any escort slot.
int EscortInReach(const GameState& s, int boat, std::mt19937& random) {
    for (int j = 1; j <= kShipSlots; ++j) {
        if (bStationCovers(s.Ships[j].BoxNo, s.Boats[boat].Pos)) {
            return j;
        }
    }
    return static_cast<int>(random() % kShipSlots) + 1;
}

// One step of play as the screen offers it in each stage. Now and then the player selects an
// escort and moves it, or attacks a U-boat with it.
void PlayOneCommand(Game& game, std::mt19937& random) {
    GameState& s = game.state;
    const bool bStationStage = s.Stage == StageMove || s.Stage == StageEncounter ||
                               s.Stage == StageAttack || s.Stage == StageEndCycle;
    if (bStationStage && random() % 4 == 0) {
        SelectEscortByTableRow(game, static_cast<int>(random() % kShipSlots) + 1);
        MoveEscortToStation(game, static_cast<int>(random() % kStationCount) + 1);
        return;
    }
    switch (s.Stage) {
        case StageInPort:
            TakeNextConvoy(game);
            break;
        case StageMove:
            MoveConvoy(game);
            break;
        case StageEncounter:
            FightEncounter(game);
            break;
        case StageSearch:
            Search(game, random);
            break;
        case StageAttack:
        case StageEndCycle:
            if (s.BoatCount > 0 && random() % 4 != 0) {
                const int boat = static_cast<int>(random() % s.BoatCount) + 1;
                SelectEscortByCounter(game, EscortInReach(s, boat, random));
                if (random() % 3 == 0) {
                    ChooseHedgehog(game);
                }
                EscortAttack(game, boat);
            } else if (s.Stage == StageAttack) {
                UBoatsTurn(game);
            } else {
                EndCycle(game);
            }
            break;
        default:
            FAIL() << "no command in stage " << s.Stage;
    }
}

TEST(TurnFlow, RandomPlayerKeepsTheStateInItsRanges) {
    for (std::uint32_t seed : {7u, 1942u, 1943u}) {
        SCOPED_TRACE(seed);
        std::mt19937 player(seed);
        StandardRandom dice(seed);
        RandomAnswers screen(player);
        screen.files["escort.csv"] = DataFileText("escort.csv");
        Game game(dice, screen);
        game.state.CsvTables =
            ReadMerchantCards(SplitCsvText(DataFileText("t1-t5.csv"), "t1-t5.csv"));
        NewGame(game);

        int commands = 0;
        while (!game.state.bGameOver) {
            PlayOneCommand(game, player);
            ++commands;
            const std::vector<std::string> faults = testing::StateRangeViolations(game.state);
            ASSERT_EQ(faults, std::vector<std::string>{})
                << "after command " << commands << " in stage " << game.state.Stage;
            ASSERT_LT(commands, 20000) << "the campaign does not end";
        }
        EXPECT_EQ(game.state.Career.ConvoyCount, 33);
        EXPECT_EQ(game.state.Stage, StageGameOver);
        EXPECT_EQ(screen.serviceLogOpens, 1);
    }
}

}  // namespace
}  // namespace brinemark::rules
